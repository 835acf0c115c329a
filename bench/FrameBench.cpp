// One frame of the message thread with the master view open at 1200 x 700: every processor's
// tick, the editor's refresh, and the whole editor painted into an image as the screen would.
// The meters change every frame, as they do while a session plays.
//
// QUILLMAR_FRAME_PNG=<folder> saves the frame painted after a fixed warm-up for every instance
// count and display scale, so that two builds can be compared pixel for pixel.
#include "JuceBenchmarkMain.h"
#include "engine/ParameterIds.h"
#include "engine/QuillmarAudioProcessor.h"
#include "ui/master/MasterPadLogic.h"
#include "ui/paint/FramePixelData.h"
#include "ui/paint/PadRaster.h"
#include "ui/paint/Palette.h"
#include "ui/single/PadGeometry.h"
#include "ui/widgets/ClickableLabel.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
// A fixed pseudo-random value in 0..1 per instance and channel: frames are reproducible.
float hash(int i, int channel)
{
    return std::fmod(std::abs(std::sin(float(i * 7919 + channel * 104729) * 0.001f)) * 1000.0f, 1.0f);
}

// Meters that move a little from frame to frame, as they do while a session plays.
struct Meters
{
    float mid, side, chaos;
};

Meters metersAt(int instance, int frame)
{
    const auto wobble = 0.5f + 0.5f * std::sin(0.3f * float(frame) + float(instance));
    return {0.05f + 0.25f * hash(instance, 3) * wobble, 0.1f * hash(instance, 4) * wobble,
            0.2f * hash(instance, 5) * wobble};
}

class Session
{
public:
    // scale: the display's physical pixels per point, as the window's context would have it.
    Session(int count, float scale) : displayScale(scale)
    {
        for (int i = 0; i < count; ++i)
        {
            auto p = std::make_unique<QuillmarAudioProcessor>();
            p->stopTimer(); // the frames run the ticks themselves
            setParameter(*p, ParameterIds::pan, -1.0f + 2.0f * hash(i, 1));
            setParameter(*p, ParameterIds::depth, hash(i, 2));
            p->setTrackName("Track " + juce::String(i + 1));
            processors.push_back(std::move(p));
        }
        setMeters();
        tickProcessors();

        editor.reset(processors.front()->createEditor());
        dynamic_cast<juce::Timer&>(*editor).stopTimer();
        clickLabel("Master View");
        canvas = juce::Image(juce::Image::ARGB, juce::roundToInt((float)editor->getWidth() * scale),
                             juce::roundToInt((float)editor->getHeight() * scale), true);
    }

    ~Session() { editor.reset(); }

    void frame()
    {
        setMeters();
        tickProcessors();
        dynamic_cast<juce::Timer&>(*editor).timerCallback();
        juce::Graphics g(canvas);
        g.addTransform(juce::AffineTransform::scale(displayScale));
        editor->paintEntireComponent(g, true);
        ++frameIndex;
    }

    const juce::Image& lastFrame() const { return canvas; }
    juce::Rectangle<int> editorBounds() const { return editor->getLocalBounds(); }

private:
    static void setParameter(QuillmarAudioProcessor& p, const char* id, float plain)
    {
        auto* parameter = p.apvts.getParameter(id);
        parameter->setValueNotifyingHost(parameter->convertTo0to1(plain));
    }

    // What the audio thread leaves in the meters.
    void setMeters()
    {
        for (size_t i = 0; i < processors.size(); ++i)
        {
            const auto meters = metersAt((int)i, frameIndex);
            processors[i]->midRms.store(meters.mid);
            processors[i]->sideRms.store(meters.side);
            processors[i]->chaos.store(meters.chaos);
        }
    }

    void tickProcessors()
    {
        for (auto& p : processors)
            p->timerCallback();
    }

    void clickLabel(const juce::String& text)
    {
        for (auto* child : editor->getChildren())
            if (auto* label = dynamic_cast<ClickableLabel*>(child);
                label != nullptr && label->getText() == text && label->onClick)
                label->onClick();
    }

    std::vector<std::unique_ptr<QuillmarAudioProcessor>> processors;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    float displayScale;
    juce::Image canvas;
    int frameIndex = 0;
};

void savePng(const juce::Image& image, const juce::String& name)
{
    const auto* folder = std::getenv("QUILLMAR_FRAME_PNG");
    if (folder == nullptr)
        return;
    const auto file = juce::File(folder).getChildFile("frame-" + name + ".png");
    file.getParentDirectory().createDirectory();
    file.deleteFile();
    juce::FileOutputStream out(file);
    juce::PNGImageFormat().writeImageToStream(image, out);
}

void masterViewFrame(benchmark::State& state)
{
    const auto count = (int)state.range(0);
    const auto percent = (int)state.range(1);
    Session session(count, (float)percent / 100.0f);
    for (int i = 0; i < 30; ++i) // past the first frames, which clear the trail
        session.frame();
    savePng(session.lastFrame(),
            juce::String(count) + (percent == 100 ? "" : "-at-" + juce::String(percent)));

    for (auto _ : state)
        session.frame();

    state.counters["width"] = session.editorBounds().getWidth();
    state.counters["height"] = session.editorBounds().getHeight();
}

// The circles that one frame must draw anew with every instance audible: one violet ring into the
// trail and one glow on the pad per instance, antialiased ellipse outlines whose radii
// follow the meters, so nothing drawn in one frame can be reused in the next. The circles of such
// a frame are drawn as juce::Graphics draws them (0) and as the pad draws them (1).
void ringsAndGlowsAlone(benchmark::State& state)
{
    const auto count = (int)state.range(0);
    const auto ownPixels = state.range(1) != 0;
    const auto padArea = MasterPadLogic::padAreaFor(996, 610);
    auto trail = juce::Image(juce::Image::ARGB, 996, 610, true, juce::SoftwareImageType());
    auto pad = FramePixelData::create(996, 610);
    int frame = 0;

    for (auto _ : state)
    {
        juce::Graphics trailGraphics(trail), padGraphics(pad);
        trailGraphics.setColour(Palette::violet(0.8f));
        padGraphics.setColour(juce::Colours::white);
        const juce::Image::BitmapData trailPixels(trail, juce::Image::BitmapData::readWrite);
        const juce::Image::BitmapData padPixels(pad, juce::Image::BitmapData::readWrite);
        for (int i = 0; i < count; ++i)
        {
            const auto meters = metersAt(i, frame);
            const auto at = MasterPadLogic::padPosition(padArea, -1.0f + 2.0f * hash(i, 1), hash(i, 2));
            const auto ring =
                PadGeometry::ringRadius(PadGeometry::masterViewScale, meters.chaos, meters.side);
            const auto glow = PadGeometry::levelRadius(PadGeometry::masterViewScale, meters.mid);
            if (ownPixels)
            {
                PadRaster::strokeCircle(trailPixels, at, ring, 1.0f, Palette::violet(0.8f).getPixelARGB());
                PadRaster::strokeCircle(padPixels, at, glow, 1.0f, juce::Colours::white.getPixelARGB());
                continue;
            }
            trailGraphics.drawEllipse(at.x - ring, at.y - ring, 2.0f * ring, 2.0f * ring, 1.0f);
            padGraphics.drawEllipse(at.x - glow, at.y - glow, 2.0f * glow, 2.0f * glow, 1.0f);
        }
        ++frame;
    }
}
} // namespace

// At 100 % and at 150 %, where the pad's origin lies half-way into a display pixel.
BENCHMARK(masterViewFrame)
    ->ArgsProduct({{8, 64, 256}, {100, 150}})
    ->ArgNames({"", "scalePercent"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ringsAndGlowsAlone)
    ->ArgsProduct({{8, 64, 256}, {0, 1}})
    ->ArgNames({"", "ownPixels"})
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return runJuceBenchmarks(argc, argv);
}
