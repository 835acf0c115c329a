/*
 * Stores the instance id and shown flag given at construction.
 */
#include "ui/widgets/InstanceLabel.h"

InstanceLabel::InstanceLabel(const juce::String& id, bool isShown) : instanceId(id), shown(isShown) {}
