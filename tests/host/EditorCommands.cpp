/*
 * Adds the script commands that open, drive and inspect a plug-in editor in a real top-level
 * window. Mouse and key input is sent from outside with xdotool, and screenshots come from the
 * import tool. Each external step is followed by settle(), so the window has taken in the events
 * before fields are read. The poll command re-runs other commands through the interpreter until an
 * expectation is met.
 */
#include "HostCommands.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace HostCommands
{
using Reply = CommandInterpreter::Reply;

namespace
{
// Gives the framework time to take in the X events that a tool has just sent.
void settle()
{
    // The dispatch loop runs for 150 ms here rather than sleeping, so the window's peer processes
    // the queued X events.
    juce::MessageManager::getInstance()->runDispatchLoopUntil(150);
}

// Runs an X tool to its end; its output, or the reason it could not run.
bool runTool(const juce::StringArray& arguments, juce::String& output)
{
    juce::ChildProcess process;
    if (!process.start(arguments))
    {
        output = "could not start " + arguments[0] + " (is it installed?)";
        return false;
    }
    output = process.readAllProcessOutput();
    // Output is read before waiting. The run counts as a success only if the tool exits with code
    // 0.
    process.waitForProcessToFinish(10000);
    return process.getExitCode() == 0;
}

EditorWindow* findWindow(HostedInstance& instance, Reply& reply)
{
    auto* window = instance.getEditorWindow();
    if (window == nullptr)
        reply = CommandInterpreter::fail("no editor window is open for " + instance.getName());
    return window;
}

// xdotool with the window's id where the arguments say "WINDOW".
void xdotool(EditorWindow& window, juce::StringArray arguments, Reply& reply)
{
    for (auto& argument : arguments)
        if (argument == "WINDOW")
            argument = window.getWindowId();
    arguments.insert(0, "xdotool");

    juce::String output;
    if (!runTool(arguments, output))
        reply = CommandInterpreter::fail("xdotool failed: " + output);
    settle();
}

bool readInts(const juce::StringArray& args, int first, int count, std::vector<int>& values, Reply& reply)
{
    for (int i = first; i < first + count; ++i)
    {
        // Accepts digits after any leading minus signs. For example, "-12" becomes -12 and "1.5"
        // fails with its quoted text.
        if (!args[i].trimCharactersAtStart("-").containsOnly("0123456789") || args[i].isEmpty())
        {
            reply = CommandInterpreter::fail("not a whole number: " + args[i].quoted());
            return false;
        }
        values.push_back(args[i].getIntValue());
    }
    return true;
}

void addSize(EditorWindow& window, Reply& reply)
{
    reply.fields.set("width", juce::String(window.getWidth()));
    reply.fields.set("height", juce::String(window.getHeight()));
}

juce::File artifactsFolder()
{
    const auto fromEnvironment = juce::SystemStats::getEnvironmentVariable("QUILLMAR_ARTIFACTS", {});
    auto folder = fromEnvironment.isNotEmpty()
                      ? juce::File(fromEnvironment)
                      : juce::File::getCurrentWorkingDirectory().getChildFile("artifacts");
    folder.createDirectory();
    return folder;
}

// The window as it is on screen now, embedded plug-in window included.
juce::Image grab(EditorWindow& window, const juce::File& file, Reply& reply)
{
    // The old file is removed first, so a file left by an earlier shot cannot be read back as this
    // one.
    file.deleteFile();
    juce::String output;
    if (!runTool({"import", "-window", window.getWindowId(), file.getFullPathName()}, output))
    {
        reply = CommandInterpreter::fail("import failed: " + output);
        return {};
    }
    auto image = juce::ImageFileFormat::loadFrom(file);
    if (!image.isValid())
        reply = CommandInterpreter::fail("could not read the screenshot " + file.getFullPathName());
    return image;
}

// How much is drawn in a region: pixels with a channel at 128 or more count as bright; orange
// ones (strong red, medium green, little blue) are counted apart.
void describeRegion(const juce::Image& image, juce::Rectangle<int> region, Reply& reply)
{
    int bright = 0, orange = 0, maxChannel = 0;
    // The region is clipped to the image, so a region outside the window counts zero everywhere.
    region = region.getIntersection(image.getBounds());
    for (int y = region.getY(); y < region.getBottom(); ++y)
        for (int x = region.getX(); x < region.getRight(); ++x)
        {
            const auto c = image.getPixelAt(x, y);
            const int top = juce::jmax(c.getRed(), c.getGreen(), c.getBlue());
            maxChannel = juce::jmax(maxChannel, top);
            bright += top >= 128 ? 1 : 0;
            orange +=
                (c.getRed() > 200 && c.getGreen() > 110 && c.getGreen() < 200 && c.getBlue() < 80) ? 1 : 0;
        }
    reply.fields.set("bright", juce::String(bright));
    reply.fields.set("orange", juce::String(orange));
    reply.fields.set("max", juce::String(maxChannel));
}

// The plug-in's settings file as the framework places it on Linux.
void describeSettings(Reply& reply)
{
    const auto file = juce::File("~").getChildFile("Kestervane Audio").getChildFile("Quillmar.settings");
    reply.fields.set("exists", file.existsAsFile() ? "yes" : "no");
    // A missing or unreadable file gives "exists" with no other fields. Otherwise each VALUE
    // element's name and val attributes become one field.
    if (auto xml = juce::parseXML(file))
        for (auto* value : xml->getChildWithTagNameIterator("VALUE"))
            reply.fields.set(value->getStringAttribute("name"), value->getStringAttribute("val"));
}

void openEditor(HostedInstance& instance, const juce::StringArray& args, Reply& reply)
{
    if (instance.getEditorWindow() != nullptr)
    {
        reply = CommandInterpreter::fail("an editor is open already for " + instance.getName());
        return;
    }
    std::vector<int> position;
    // Exactly one coordinate is an error. The failure is set here and then caught by the reply.ok
    // test below, before any editor is created.
    if (args.size() == 2)
        reply = CommandInterpreter::fail("usage: editor-open NAME [X Y]");
    if (args.size() == 1)
        position = {0, 0};
    else if (!reply.ok || !readInts(args, 1, 2, position, reply))
        return;

    // The editor goes to the EditorWindow, which owns it from then on.
    std::unique_ptr<juce::AudioProcessorEditor> editor(instance.getPlugin().createEditorIfNeeded());
    if (editor == nullptr)
    {
        reply = CommandInterpreter::fail("the plug-in gave no editor");
        return;
    }
    instance.setEditorWindow(
        std::make_unique<EditorWindow>(std::move(editor), juce::Point<int>(position[0], position[1])));
    // The window id and size are read only after settling, once the window is on the desktop.
    settle();
    reply.fields.set("window", instance.getEditorWindow()->getWindowId());
    addSize(*instance.getEditorWindow(), reply);
}

// "click X Y [BUTTON]" or "drag X1 Y1 X2 Y2 ..." (press at the first point, move through the others,
// release), in window coordinates.
void mouse(EditorWindow& window, const juce::StringArray& args, Reply& reply)
{
    const auto action = args[1];
    std::vector<int> numbers;
    const auto count = args.size() - 2;

    // The count is of the numbers after the action word. A third number picks the mouse button,
    // and the button defaults to 1 (the left button).
    if (action == "click" && (count == 2 || count == 3) && readInts(args, 2, count, numbers, reply))
    {
        const auto button = juce::String(count == 3 ? numbers[2] : 1);
        xdotool(window,
                {"mousemove", "--window", "WINDOW", juce::String(numbers[0]), juce::String(numbers[1])},
                reply);
        xdotool(window, {"click", button}, reply);
        return;
    }

    // The drag needs at least two points given as whole X Y pairs. The button goes down only after
    // the move to the first point, and it is released after the last point.
    if (action == "drag" && count >= 4 && count % 2 == 0 && readInts(args, 2, count, numbers, reply))
    {
        for (size_t i = 0; i < numbers.size(); i += 2)
        {
            xdotool(
                window,
                {"mousemove", "--window", "WINDOW", juce::String(numbers[i]), juce::String(numbers[i + 1])},
                reply);
            if (i == 0)
                xdotool(window, {"mousedown", "1"}, reply);
        }
        xdotool(window, {"mouseup", "1"}, reply);
        return;
    }

    // When readInts has already failed, its "not a whole number" message is kept instead of the
    // usage text.
    if (reply.ok)
        reply = CommandInterpreter::fail("usage: mouse NAME click X Y [BUTTON] | drag X1 Y1 X2 Y2 [X Y ...]");
}

juce::String joinWords(const juce::StringArray& words, int start, int end)
{
    juce::StringArray quoted;
    for (int i = start; i < end; ++i)
        quoted.add(words[i].isEmpty() || words[i].containsAnyOf(" \t") ? words[i].quoted() : words[i]);
    return quoted.joinIntoString(" ");
}

// "poll MS FIELD OP VALUE [TOLERANCE] -- COMMAND ... [; COMMAND ...]": runs the commands again and again
// (the message loop running in between) until the last one's answer meets the expectation, or the
// time is up. Windows answer X input when they get to it; this waits for that instead of guessing.
Reply poll(CommandInterpreter& interpreter, const juce::StringArray& args)
{
    const auto separator = args.indexOf("--");
    // The first argument is MS and then come three or four expectation words, so "--" sits at
    // index 4 or 5. Anything after it is required.
    if (separator < 4 || separator > 5 || separator == args.size() - 1)
        return CommandInterpreter::fail(
            "usage: poll MS FIELD OP VALUE [TOLERANCE] -- COMMAND [; COMMAND ...]");

    juce::StringArray commands;
    // The index i goes one past the end so that the last segment, which has no ";" after it, is
    // also flushed. Example: "-- a X ; b Y" gives "a X" and "b Y".
    for (int start = separator + 1, i = start; i <= args.size(); ++i)
        if (i == args.size() || args[i] == ";")
        {
            commands.add(joinWords(args, start, i));
            start = i + 1;
        }
    const auto expectation = "expect " + joinWords(args, 1, separator);
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32)args[0].getIntValue();

    for (;;)
    {
        Reply last;
        for (const auto& command : commands)
            if (!(last = interpreter.execute(command)).ok)
                return last;

        // The expectation runs through the interpreter, so it is checked against the fields of the
        // last command just run.
        auto verdict = interpreter.execute(expectation);
        if (verdict.ok || juce::Time::getMillisecondCounter() > deadline)
        {
            // The verdict carries the last command's fields. Because poll itself returns through
            // execute, those fields become lastFields for the "expect" lines that follow.
            verdict.fields = last.fields;
            return verdict;
        }
        // Between tries the message loop runs for 50 ms, so the window can react to input sent
        // earlier.
        juce::MessageManager::getInstance()->runDispatchLoopUntil(50);
    }
}

using WindowBody = std::function<void(EditorWindow&, const juce::StringArray&, Reply&)>;

CommandInterpreter::Handler forWindow(HostSession& session, WindowBody body)
{
    return forInstance(session,
                       [body](HostedInstance& instance, const juce::StringArray& args, Reply& reply)
                       {
                           // The body runs only when the named instance has an open window;
                           // otherwise findWindow has already set the failure.
                           if (auto* window = findWindow(instance, reply))
                               body(*window, args, reply);
                       });
}
} // namespace

void addEditorCommands(CommandInterpreter& interpreter, HostSession& session)
{
    interpreter.add("editor-open", "NAME [X Y]  -- the instance's editor in a window at screen position X Y",
                    1, 3, forInstance(session, openEditor));

    interpreter.add("editor-close", "NAME  -- closes the editor window", 1, 1,
                    forWindow(session,
                              [&session](EditorWindow&, const juce::StringArray& args, Reply&)
                              {
                                  // forWindow has already found this instance. Clearing its window
                                  // destroys the EditorWindow, which takes it off the desktop and
                                  // deletes the editor.
                                  session.find(args[0])->setEditorWindow(nullptr);
                                  settle();
                              }));

    interpreter.add("editor-size", "NAME  -- width and height of the editor window", 1, 1,
                    forWindow(session, [](EditorWindow& window, const juce::StringArray&, Reply& reply)
                              { addSize(window, reply); }));

    interpreter.add("mouse",
                    "NAME click X Y [BUTTON] | NAME drag X1 Y1 X2 Y2 [X Y ...]  -- real X mouse input", 4, 64,
                    forWindow(session, mouse));

    interpreter.add("key", "NAME KEYS  -- real X key presses (xdotool names: Return, Escape, ctrl+a)", 2, 2,
                    forWindow(session,
                              [](EditorWindow& window, const juce::StringArray& args, Reply& reply) {
                                  xdotool(window, {"key", args[1]}, reply);
                              }));

    interpreter.add("type-text", "NAME TEXT  -- types TEXT with real X key presses", 2, 2,
                    forWindow(session,
                              [](EditorWindow& window, const juce::StringArray& args, Reply& reply) {
                                  xdotool(window, {"type", args[1]}, reply);
                              }));

    interpreter.add("resize", "NAME W H  -- resizes the window from outside, as a host's frame does", 3, 3,
                    forWindow(session,
                              [](EditorWindow& window, const juce::StringArray& args, Reply& reply)
                              {
                                  std::vector<int> size;
                                  if (readInts(args, 1, 2, size, reply))
                                      xdotool(window, {"windowsize", "WINDOW", args[1], args[2]}, reply);
                                  // The size is reported even when the numbers were rejected, so
                                  // the reply shows the window as it is.
                                  addSize(window, reply);
                              }));

    interpreter.add("shot", "NAME FILE  -- saves a screenshot of the window into the artifacts folder", 2, 2,
                    forWindow(session,
                              [](EditorWindow& window, const juce::StringArray& args, Reply& reply)
                              {
                                  const auto file = artifactsFolder().getChildFile(args[1]);
                                  if (grab(window, file, reply).isValid())
                                      reply.fields.set("file", file.getFullPathName());
                              }));

    interpreter.add("lit", "NAME X Y W H  -- bright, orange and max of a region of the window as shown", 5, 5,
                    forWindow(session,
                              [](EditorWindow& window, const juce::StringArray& args, Reply& reply)
                              {
                                  std::vector<int> r;
                                  if (!readInts(args, 1, 4, r, reply))
                                      return;
                                  const auto file = juce::File::createTempFile(".png");
                                  const auto image = grab(window, file, reply);
                                  // The screenshot is loaded into memory before its temporary file
                                  // is deleted.
                                  file.deleteFile();
                                  if (image.isValid())
                                      describeRegion(image, {r[0], r[1], r[2], r[3]}, reply);
                              }));

    interpreter.add("poll", "MS FIELD OP VALUE [TOLERANCE] -- COMMAND [; COMMAND ...]  -- repeats until met",
                    6, 64, [&interpreter](const juce::StringArray& args) { return poll(interpreter, args); });

    interpreter.add("settings", "  -- the plug-in's settings file under HOME", 0, 0,
                    [](const juce::StringArray&)
                    {
                        Reply reply;
                        describeSettings(reply);
                        return reply;
                    });
}
} // namespace HostCommands
