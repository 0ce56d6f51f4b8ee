/*
 * Probes a recording render system for its capabilities and display modes and checks what reaches
 * the settings. The first test goes through the settings' probe hook, whose function takes no
 * render system, so g_ProbedSystem has to be set before Detect runs; the others call the probe
 * functions directly. Refusals, sample counts and modes are queued on the system first, since the
 * probe reads them as it runs.
 */
#include <gtest/gtest.h>

#include "CapturedLog.h"
#include "graphics/GraphicsProbe.h"
#include "graphics/RecordingRenderSystem.h"
#include "script/GraphicsSettings.h"

namespace
{
	CRecordingRenderSystem* g_ProbedSystem = nullptr;

	bool ProbeRecordingSystem(const CGraphicsSettings& settings, SGraphicsCaps& caps)
	{
		ProbeRenderSystem(*g_ProbedSystem, settings, caps);
		return true;
	}

	SAdapterIdentifier ProbedAdapter(const std::string& description)
	{
		SAdapterIdentifier adapter;
		adapter.description = description;
		adapter.driver = "OpenGL 4.5";
		return adapter;
	}
}

// Two displays and the sample counts 2 and 4 reach the capabilities; through the settings' check a wish for 8
// samples becomes 2 and the test device's capabilities are taken.
TEST(GraphicsProbe, FillsTheCapabilitiesFromTheRenderSystem)
{
	CCapturedLog log;
	CRecordingRenderSystem system;
	system.SetAdapters({ProbedAdapter("llvmpipe on Screen 0"), ProbedAdapter("llvmpipe on Screen 1")});
	system.SupportMultiSample(2, 1);
	system.SupportMultiSample(4, 1);
	CGraphicsSettings settings;
	settings.SetMultisampling(8);
	settings.SetFullScreen(false);
	g_ProbedSystem = &system;
	CGraphicsSettings::SetProbe(ProbeRecordingSystem);
	settings.Detect();
	// The hook is taken away while the system is still alive: the probe function follows
	// g_ProbedSystem, which points at a local of this test.
	CGraphicsSettings::SetProbe(nullptr);

	SGraphicsCaps caps;
	ProbeRenderSystem(system, settings, caps);
	ASSERT_EQ(caps.adapters.size(), 2u);
	EXPECT_EQ(caps.adapters[1], "llvmpipe on Screen 1");
	EXPECT_EQ(caps.adapter0.driver, "OpenGL 4.5");
	// The index is the sample count itself, not a position in a list.
	EXPECT_TRUE(caps.samplesSupported[2]);
	EXPECT_TRUE(caps.samplesSupported[4]);
	EXPECT_FALSE(caps.samplesSupported[8]);
	EXPECT_EQ(caps.vertexProcessing, CGraphicsSettings::VERTEX_PROCESSING_HARDWARE);
	// The recorded call shows that 8 was asked for and refused, not merely left at false.
	EXPECT_TRUE(system.GetCalls().Contains("CheckDeviceMultiSampleType 0 8 windowed"));

	EXPECT_EQ(settings.GetMultisamplingSetting(), 2);
	EXPECT_TRUE(GetMultisampleInfo(4).supported);
	EXPECT_EQ(settings.GetDeviceFailure(), "");
	EXPECT_EQ(settings.GetPixelShaderVersion(), 0x300);
	EXPECT_EQ(settings.GetMaxAnisotropy(), 16);
	EXPECT_EQ(settings.GetVideoMemory(), CGraphicsSettings::DEFAULT_VIDEO_MEMORY);
	// The multisample table is shared by all tests of the process, so the 2 and 4 marked by Detect
	// are cleared again.
	for (int samples = 2; samples <= 16; ++samples)
		GetMultisampleInfo(samples).supported = false;
}

// Each queued refusal uses up one attempt. Two refusals defeat both the hardware and the software
// attempt and leave 0; one refusal defeats hardware only, and the second attempt gives software.
TEST(GraphicsProbe, ADeviceNeitherProcessingCanMakeIsNoDevice)
{
	CRecordingRenderSystem system;
	system.FailNextDevice(RESULT_NOT_AVAILABLE);
	system.FailNextDevice(RESULT_NOT_AVAILABLE);
	CGraphicsSettings settings;
	SGraphicsCaps caps;
	ProbeRenderSystem(system, settings, caps);
	EXPECT_EQ(caps.vertexProcessing, 0);
	EXPECT_TRUE(system.GetCalls().Contains("CreateDevice 0 1 32 128 128"));

	CRecordingRenderSystem software;
	software.FailNextDevice(RESULT_NOT_AVAILABLE);
	SGraphicsCaps softwareCaps;
	ProbeRenderSystem(software, settings, softwareCaps);
	EXPECT_EQ(softwareCaps.vertexProcessing, CGraphicsSettings::VERTEX_PROCESSING_SOFTWARE);
}

TEST(GraphicsProbe, ListedModesReachTheSettings)
{
	CRecordingRenderSystem system;
	system.AddMode(0, SDisplayModeInfo{1920, 1080, 60, FORMAT_X8R8G8B8});
	system.AddMode(0, SDisplayModeInfo{800, 600, 60, FORMAT_X8R8G8B8});
	system.AddMode(0, SDisplayModeInfo{1920, 1080, 144, FORMAT_X8R8G8B8});
	system.AddMode(1, SDisplayModeInfo{1280, 1024, 60, FORMAT_X8R8G8B8});
	CGraphicsSettings settings;
	// Of the four modes one entry comes out: the two of 1920 x 1080 merge into it with the rates
	// 60 and 144, while 800 x 600 and the second adapter's mode do not appear.
	EnumerateResolutions(settings, system);
	const std::vector<SDisplayMode>& modes = settings.GetResolutions();
	ASSERT_EQ(modes.size(), 1u);
	EXPECT_EQ(modes[0].width, 1920);
	EXPECT_EQ(modes[0].refreshRates, (std::vector<int>{60, 144}));
}
