/*
 * Creates the graphics object under varied settings, display modes and device refusals, and checks
 * what creation leaves behind: recorded device calls, window placements, log lines and values
 * written back to the settings. Everything that steers creation has to be set before MakeGraphics,
 * because the constructor makes the device. The system, settings, window and log belong to the
 * fixture and outlive each graphics object, so tests that create several must clear or count what
 * earlier ones left.
 */
#include "GraphicsFixture.h"

#include "graphics/RenderDevice.h"

namespace
{
	using Graphics = CGraphicsFixture;

	SDisplayModeInfo GraphicsMode(uint32_t width, uint32_t height, uint32_t rate)
	{
		return SDisplayModeInfo{width, height, rate, FORMAT_X8R8G8B8};
	}
}

// The case of 8 with 2 and 4 supported steps down to 4. With nothing supported a wish for 4 ends
// at 0 and logs the line about memory, which differs from the one for a setting of 0.
TEST_F(Graphics, MultisamplingTakesTheHighestSupportedCountUpToTheSetting)
{
	struct
	{
		int setting;
		std::vector<int> supported;
		uint32_t used;
		const char* line;
	} cases[] = {
		{0, {2, 4}, 0, "Not using multisampling."},
		{4, {2, 4}, 4, "Using multisampling: 4"},
		{8, {2, 4}, 4, "Using multisampling: 4"},
		{4, {}, 0, "Multisampling disabled because your graphics card doesn't have enough memory."},
	};
	for (const auto& c : cases)
	{
		// Counts marked by the case before would still be in the shared table.
		for (int samples = 2; samples <= 16; ++samples)
			GetMultisampleInfo(samples).supported = false;
		for (int samples : c.supported)
			GetMultisampleInfo(samples).supported = true;
		m_Settings.SetMultisampling(c.setting);
		// The log keeps the lines of all cases, and two of them expect the same text, so the
		// growth by one is checked instead of a total.
		const size_t before = LinesStarting(LOG_KERNEL_RELEASE, c.line).size();
		CGraphics& graphics = MakeGraphics();
		ASSERT_TRUE(graphics.HasDevice());
		EXPECT_EQ(graphics.GetDevice()->GetPresentParameters().multiSampleType, c.used) << c.setting;
		EXPECT_EQ(LinesStarting(LOG_KERNEL_RELEASE, c.line).size(), before + 1) << c.line;
		// Without this, MakeGraphics would construct the next object while the old one still
		// exists, since the assignment destroys the old one last.
		m_Graphics.reset();
	}
}

// A window whose size no display mode lists is put back at (30, 30) with that drawing area; in full screen
// an unlisted size becomes the listed one nearest to it, at (0, 0).
TEST_F(Graphics, PlacesTheWindowForItsMode)
{
	m_System->AddMode(0, GraphicsMode(1280, 1024, 60));
	m_System->AddMode(0, GraphicsMode(1280, 1024, 75));
	m_Settings.SetSize(1100, 800);
	MakeGraphics();
	ASSERT_EQ(m_Window.m_Places.size(), 1u);
	EXPECT_EQ(m_Window.m_Places[0].left, 30);
	EXPECT_EQ(m_Window.m_Places[0].top, 30);
	// The window stores the width and height it is given in right and bottom, so this is the width
	// 1100 and not the edge at 1130.
	EXPECT_EQ(m_Window.m_Places[0].right, 1100);
	EXPECT_EQ(m_Window.m_Places[0].bottom, 800);
	EXPECT_EQ(m_Window.m_Repaints, 1);
	EXPECT_EQ(m_Graphics->GetScreenWidth(), 1100);
	m_Graphics.reset();

	// The window outlives the graphics object; without clearing, the placement from the first part
	// would hide that a listed size places nothing.
	m_Window.m_Places.clear();
	m_Settings.SetSize(1280, 1024);
	MakeGraphics();
	EXPECT_TRUE(m_Window.m_Places.empty());
	m_Graphics.reset();

	m_Settings.SetFullScreen(true);
	m_Settings.SetSize(1300, 1024);
	MakeGraphics();
	ASSERT_EQ(m_Window.m_Places.size(), 1u);
	EXPECT_EQ(m_Window.m_Places[0].left, 0);
	EXPECT_EQ(m_Window.m_Places[0].right, 1280);
	EXPECT_EQ(m_Settings.GetWidth(), 1280);
	// Of the two rates listed for 1280 x 1024, 60 and 75, the device gets 60.
	EXPECT_EQ(m_Graphics->GetDevice()->GetPresentParameters().fullScreenRefreshRate, 60u);
	EXPECT_TRUE(m_System->GetCalls().Contains("CreateDevice 0 1 64 1280 1024"));
}

// The adapters differ only in their descriptions, so the description picks the second one. Its
// index, 1, is the first number of the recorded call, and the second number is 2 where ordinary
// devices record 1.
TEST_F(Graphics, AProfilingAdapterTakesTheReferenceDevice)
{
	SAdapterIdentifier plain;
	plain.description = "Recording adapter";
	SAdapterIdentifier profiling;
	profiling.description = "NVIDIA PerfHUD";
	m_System->SetAdapters({plain, profiling});
	MakeGraphics();
	EXPECT_TRUE(m_System->GetCalls().Contains("CreateDevice 1 2 64 1024 720"));
	EXPECT_EQ(LinesStarting(LOG_KERNEL_RELEASE, "NVIDIA NVPerfHUD found... Using D3DDEVTYPE_REF.").size(), 1u);
	EXPECT_EQ(LinesStarting(LOG_KERNEL_RELEASE, "hr: 0").size(), 1u);
}

TEST_F(Graphics, TheDebugMonitorPutsTheDeviceOnAdapterOne)
{
	m_System->SetAdapters({SAdapterIdentifier(), SAdapterIdentifier()});
	// The settings must be read before MakeGraphics, and two adapters are listed so that index 1
	// exists.
	ReadSettings("debugmonitor = yes");
	MakeGraphics();
	EXPECT_TRUE(m_System->GetCalls().Contains("CreateDevice 1 1 64 1024 720"));
}

// A full-screen device the driver refuses is made again at the desktop's size with its lowest rate.
TEST_F(Graphics, ARefusedFullScreenDeviceFallsBackToTheDesktopSize)
{
	// The higher rate is listed first, so a fallback that took the first mode of that size would
	// end at 75 instead of 60.
	m_System->AddMode(0, GraphicsMode(1024, 768, 75));
	m_System->AddMode(0, GraphicsMode(1024, 768, 60));
	m_System->AddMode(0, GraphicsMode(1280, 1024, 60));
	m_Settings.SetFullScreen(true);
	m_Settings.SetSize(1280, 1024);
	// Only one refusal is queued, so the second attempt, at 1024 x 768, succeeds.
	m_System->FailNextDevice(RESULT_NOT_AVAILABLE);
	CGraphics& graphics = MakeGraphics();
	ASSERT_TRUE(graphics.HasDevice());
	EXPECT_TRUE(m_System->GetCalls().Contains("CreateDevice 0 1 64 1024 768"));
	EXPECT_EQ(LinesStarting(LOG_KERNEL_RELEASE, "Failed!  Trying desktop resolution: 1024x768  and default refresh.").size(), 1u);
	EXPECT_EQ(LinesStarting(LOG_VANTOR_ERROR, "Failed!  Trying desktop resolution and default refresh!").size(), 1u);
	EXPECT_EQ(m_Settings.GetWidth(), 1024);
	EXPECT_EQ(m_Settings.GetHeight(), 768);
	EXPECT_EQ(m_Settings.GetRefreshRate(), 60);
}

TEST_F(Graphics, WithoutAnyDeviceNothingIsDrawn)
{
	// One refusal is enough here: the fixture starts windowed, and no second attempt follows as it
	// does in full screen.
	m_System->FailNextDevice(RESULT_NOT_AVAILABLE);
	CGraphics& graphics = MakeGraphics();
	EXPECT_FALSE(graphics.HasDevice());
	EXPECT_TRUE(LinesStarting(LOG_KERNEL_RELEASE, "Done creating device.").empty());
	// These calls have no expectation of their own; they have to return without a device.
	graphics.SetGamma(1.0f);
	graphics.LoadAllTypes();
}

TEST_F(Graphics, TheNewDeviceTakesTheDefaultStatesAndShowsBlack)
{
	CGraphics& graphics = MakeGraphics();
	CRenderDevice& device = *graphics.GetDevice();
	EXPECT_EQ(device.GetRenderState(RS_ALPHABLENDENABLE), 1u);
	EXPECT_EQ(device.GetRenderState(RS_CULLMODE), static_cast<uint32_t>(CULL_NONE));
	EXPECT_EQ(device.GetRenderState(RS_LIGHTING), 0u);
	EXPECT_EQ(device.GetRenderState(RS_ALPHAREF), 8u);
	EXPECT_EQ(device.GetRenderState(RS_ALPHAFUNC), static_cast<uint32_t>(CMP_GREATEREQUAL));
	EXPECT_EQ(device.GetRenderState(RS_FILLMODE), static_cast<uint32_t>(FILL_SOLID));
	EXPECT_EQ(device.GetTextureStageState(1, TSS_COLOROP), static_cast<uint32_t>(TOP_DISABLE));
	EXPECT_EQ(device.GetTextureStageState(3, TSS_ALPHAARG2), static_cast<uint32_t>(TA_CURRENT));
	EXPECT_EQ(device.GetViewport().width, 1024u);
	// The clear to opaque black and the single present happen during construction, before the test
	// draws a frame.
	EXPECT_TRUE(m_System->GetCalls().Contains("Clear 0 7 0xFF000000 1 0"));
	EXPECT_EQ(m_System->GetCalls().Count("Present"), 1);
	// The default states follow the wireframe flag, so setting them again keeps wireframe instead
	// of going back to solid.
	graphics.SetWireframe(true);
	graphics.SetDefaultRenderStates();
	EXPECT_EQ(device.GetRenderState(RS_FILLMODE), static_cast<uint32_t>(FILL_WIREFRAME));
}

// Gamma 50 of the settings is the factor 1: the identity ramp; the factor is kept within 0.1 and 1.9.
TEST_F(Graphics, GammaRampFollowsTheFactorWithinItsLimits)
{
	// The factor is the setting divided by 50, and the recorded value is 65535 times the factor,
	// cut to a whole number and capped at 65535. 25 gives 0.5 and 32767; 0 gives 0, raised to 0.1,
	// and 6553; 100 gives 2, lowered to 1.9, which still ends at the cap.
	struct
	{
		float gamma;
		const char* ramp;
	} cases[] = {
		{50.0f, "SetGammaRamp 65535 65535 65535"},
		{0.0f, "SetGammaRamp 6553 6553 6553"},
		{100.0f, "SetGammaRamp 65535 65535 65535"},
		{25.0f, "SetGammaRamp 32767 32767 32767"},
	};
	for (const auto& c : cases)
	{
		// Calls of earlier cases would otherwise satisfy the check, as 50 and 100 record the same
		// ramp.
		m_System->GetCalls().Clear();
		m_Settings.SetGamma(c.gamma);
		MakeGraphics();
		EXPECT_TRUE(m_System->GetCalls().Contains(c.ramp)) << c.gamma;
		m_Graphics.reset();
	}
}

TEST_F(Graphics, DestructionReportsTheTexturesStillLoaded)
{
	MakeGraphics();
	EXPECT_EQ(GetGraphics(), m_Graphics.get());
	m_Graphics.reset();
	EXPECT_EQ(GetGraphics(), nullptr);
	const std::vector<std::string> debug = m_Log.On(LOG_APPLICATION_DEBUG);
	// Guards the index below, which would wrap around with fewer than two lines.
	ASSERT_GE(debug.size(), 2u);
	EXPECT_EQ(debug[debug.size() - 2], "Textures still loaded when Graphics exists:\n");
	EXPECT_EQ(debug.back().rfind("Texture manager info:", 0), 0u);
}
