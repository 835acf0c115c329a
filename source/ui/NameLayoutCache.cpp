#include "ui/NameLayoutCache.h"

void NameLayoutCache::draw(juce::Graphics& g, const juce::String& name, juce::Rectangle<int> box,
                           juce::Justification justification)
{
    if (name.isEmpty())
        return;

    const Style wanted{g.getCurrentFont(), box.getWidth(), box.getHeight(), justification.getFlags()};
    if (!style || !(*style == wanted))
    {
        layouts.clear();
        style = wanted;
    }

    auto found = layouts.find(name);
    if (found != layouts.end())
        found->second.used = true; // also when clipped away: a partial repaint keeps what it skips

    if (!g.clipRegionIntersects(box))
        return;

    if (found == layouts.end())
    {
        // Laid out at the origin and moved into place when drawn, the way the framework does it.
        Entry entry;
        entry.layout.addCurtailedLineOfText(wanted.font, name, 0.0f, 0.0f, (float)box.getWidth(), true);
        entry.layout.justifyGlyphs(0, entry.layout.getNumGlyphs(), 0.0f, 0.0f, (float)box.getWidth(),
                                   (float)box.getHeight(), justification);
        found = layouts.emplace(name, std::move(entry)).first;
    }

    found->second.layout.draw(g, juce::AffineTransform::translation((float)box.getX(), (float)box.getY()));
}

void NameLayoutCache::dropUnused()
{
    for (auto it = layouts.begin(); it != layouts.end();)
    {
        if (it->second.used)
        {
            it->second.used = false;
            ++it;
        }
        else
        {
            it = layouts.erase(it);
        }
    }
}
