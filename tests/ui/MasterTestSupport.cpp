#include "MasterTestSupport.h"

#include <cstdlib>
#include <memory>

namespace MasterTest
{
InstanceStatus published(const juce::String& name, float pan, float depth)
{
    InstanceStatus s;
    s.trackName = name;
    s.pan = pan;
    s.depth = depth;
    s.lastUpdateMs = juce::Time::getMillisecondCounterHiRes();
    return s;
}

void RegistryFixture::SetUp()
{
    ASSERT_TRUE(registry->getInstanceIds().empty()) << "another holder kept the registry alive";
}

//==============================================================================
juce::MouseEvent MouseDriver::makeEvent(juce::Point<float> at, juce::ModifierKeys mods) const
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent(
        juce::Desktop::getInstance().getMainMouseSource(), at, mods, juce::MouseInputSource::defaultPressure,
        juce::MouseInputSource::defaultOrientation, juce::MouseInputSource::defaultRotation,
        juce::MouseInputSource::defaultTiltX, juce::MouseInputSource::defaultTiltY, &component, &component,
        now, downPosition, now, 1, dragged);
}

void MouseDriver::press(juce::Point<float> at, juce::ModifierKeys keys, juce::ModifierKeys::Flags button)
{
    downPosition = at;
    heldButton = button;
    dragged = false;
    component.mouseDown(makeEvent(at, keys.withFlags(heldButton)));
}

void MouseDriver::drag(juce::Point<float> to, juce::ModifierKeys keys)
{
    dragged = true;
    component.mouseDrag(makeEvent(to, keys.withFlags(heldButton)));
}

void MouseDriver::release(juce::Point<float> at, juce::ModifierKeys keys)
{
    // Like JUCE, the release carries the buttons that were down.
    component.mouseUp(makeEvent(at, keys.withFlags(heldButton)));
    heldButton = 0;
}

void MouseDriver::click(juce::Point<float> at, juce::ModifierKeys keys, juce::ModifierKeys::Flags button)
{
    press(at, keys, button);
    release(at, keys);
}

//==============================================================================
juce::Image render(juce::Component& component)
{
    juce::Image image(juce::Image::ARGB, juce::jmax(1, component.getWidth()),
                      juce::jmax(1, component.getHeight()), true);
    juce::Graphics g(image);
    component.paintEntireComponent(g, true);
    return image;
}

juce::File savePng(const juce::Image& image, const juce::String& fileName)
{
    auto folderPath = juce::SystemStats::getEnvironmentVariable("QUILLMAR_ARTIFACTS", {});
    auto folder = folderPath.isNotEmpty()
                      ? juce::File(folderPath)
                      : juce::File::getCurrentWorkingDirectory().getChildFile("artifacts");
    folder.createDirectory();

    auto file = folder.getChildFile(fileName);
    file.deleteFile();
    juce::FileOutputStream out(file);
    juce::PNGImageFormat png;
    EXPECT_TRUE(out.openedOk() && png.writeImageToStream(image, out)) << file.getFullPathName();
    return file;
}

void pumpMessages(int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil(milliseconds);
}

//==============================================================================
namespace
{
// A private X server for this test process, stopped when the process ends.
struct PrivateXServer
{
    ~PrivateXServer()
    {
        if (process != nullptr)
            process->kill();
    }

    // JUCE expects these atoms, which a window manager would have created, on the server.
    static void createWindowManagerAtoms()
    {
        for (auto atom : {"WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING",
                          "WM_CHANGE_STATE", "WM_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_NORMAL",
                          "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN"})
        {
            const juce::String property = juce::String("QUILLMAR_ATOM_") + atom;
            juce::ChildProcess xprop;
            if (xprop.start(
                    juce::StringArray{"xprop", "-root", "-f", property, "32a", "-set", property, atom}))
                xprop.waitForProcessToFinish(5000);
        }
    }

    bool start()
    {
        process = std::make_unique<juce::ChildProcess>();
        const juce::StringArray command{"Xvfb",     "-displayfd", "1", "-nolisten",   "tcp",
                                        "-noreset", "-screen",    "0", "1280x1024x24"};
        if (!process->start(command, juce::ChildProcess::wantStdOut))
            return false;

        juce::String display;
        char c = 0;
        while (process->readProcessOutput(&c, 1) == 1 && c != '\n')
            display << c;
        if (display.trim().isEmpty())
            return false;

        ::setenv("DISPLAY", (":" + display.trim()).toRawUTF8(), 1);
        createWindowManagerAtoms();
        return true;
    }

    std::unique_ptr<juce::ChildProcess> process;
};
} // namespace

bool windowsAvailable()
{
    static PrivateXServer server;
    static const bool available = []
    {
        if (juce::SystemStats::getEnvironmentVariable("DISPLAY", {}).isEmpty() && !server.start())
            return false;
        return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr;
    }();
    return available;
}
} // namespace MasterTest
