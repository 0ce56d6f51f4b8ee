/*
 * Checks the graphics settings from the text they are read from to the values the program uses.
 * Most tests load a "graphics" block through the system settings and look at the getters, the
 * saved text or the log; the later ones list display modes and ask for a usable size and refresh
 * rate. Hardware is described by a made-up capability record, passed to Validate directly or
 * through a probe that loading calls. Desktop size and probe are static, so a test that sets one
 * puts it back.
 */
#include "SettingsFixture.h"

namespace
{
	using GraphicsSettings = CSettingsTest;

	// Counts the lines that begin with the given text: a search backwards from position 0 can
	// match only there, so the same words further into a line do not count.
	int CountLines(const std::vector<SLoggedLine>& log, const std::string& start)
	{
		int count = 0;
		for (const SLoggedLine& line : log)
			if (line.text.rfind(start, 0) == 0)
				++count;
		return count;
	}

	// Describes hardware with one adapter that can do just the given sample counts, with one
	// quality level for each. An empty list means no multisampling at all.
	SGraphicsCaps OneAdapter(std::initializer_list<int> samples, int maxAnisotropy)
	{
		SGraphicsCaps caps;
		caps.adapters = {"Mesa"};
		for (int count : samples)
		{
			caps.samplesSupported[count] = true;
			caps.sampleQualityLevels[count] = 1;
		}
		caps.maxAnisotropy = maxAnisotropy;
		caps.vertexProcessing = CGraphicsSettings::VERTEX_PROCESSING_HARDWARE;
		return caps;
	}

	// Set by the probe, which is a plain function and has no other way to tell the test that it
	// ran.
	bool s_ProbeCalled = false;

	bool ProbeTwoSamples(const CGraphicsSettings&, SGraphicsCaps& caps)
	{
		s_ProbeCalled = true;
		caps = OneAdapter({2}, 4);
		return true;
	}
}

TEST_F(GraphicsSettings, SizeStartsFromTheDesktopAndIsRaisedToTheMinimum)
{
	// Both sides are below the minimum, so 800 x 600 becomes 1024 x 720, with one log line for
	// each side, width first.
	CGraphicsSettings::SetDesktopSize(800, 600);
	CGraphicsSettings small;
	EXPECT_EQ(small.GetWidth(), 1024);
	EXPECT_EQ(small.GetHeight(), 720);
	ASSERT_EQ(Logged().size(), 2u);
	EXPECT_EQ(Logged()[0].channel, 4096u);
	EXPECT_EQ(Logged()[0].text, "Resolution width to low. Setting it to 1024\n");
	EXPECT_EQ(Logged()[1].text, "Resolution height to low. Setting it to 720\n");

	ClearLog();
	CGraphicsSettings::SetDesktopSize(1920, 1080);
	CGraphicsSettings desktop;
	EXPECT_EQ(desktop.GetWidth(), 1920);
	EXPECT_EQ(desktop.GetHeight(), 1080);
	EXPECT_TRUE(Logged().empty());
	// Takes the desktop size away again, as settings made by later tests would start from it.
	CGraphicsSettings::SetDesktopSize(0, 0);

	CSystemSettings settings;
	// Each side is raised on its own: the width of 800 goes up to 1024, the height of 1200 stays.
	LoadText(settings, "graphics={ size={ x=800 y=1200 } }");
	EXPECT_EQ(settings.GetGraphics().GetWidth(), 1024);
	EXPECT_EQ(settings.GetGraphics().GetHeight(), 1200);
}

// Zero and negative sizes become 256. Others are rounded up to a power of two and held at 4096:
// 1000 gives 1024 and 3000 gives 4096, while 5000 also gives 4096 where rounding alone would give
// 8192.
TEST_F(GraphicsSettings, ShadowSizeBecomesAPowerOfTwoUpTo4096)
{
	struct
	{
		int read;
		int stored;
	} cases[] = {{0, 256}, {-5, 256}, {5000, 4096}, {1000, 1024}, {3000, 4096}, {512, 512}, {1, 1}};
	for (const auto& c : cases)
	{
		CSystemSettings settings;
		LoadText(settings, "graphics={ shadowSize=" + std::to_string(c.read) + " }");
		EXPECT_EQ(settings.GetGraphics().GetShadowSize(), c.stored) << c.read;
	}
}

TEST_F(GraphicsSettings, ReadsItsKeysAndDropsOldOnes)
{
	CSystemSettings settings;
	// The old keys come after the current ones and must not change them: multisampling=2 leaves
	// the 4 from multi_sampling, and anisotropicFiltering=3 leaves the 8. They are passed over
	// without an error, and mouse_speed behind the block is still read.
	LoadText(settings,
		"graphics={ refreshRate=75 fullScreen=no shadows=yes gamma=40.5 multi_sampling=4 anisotropic_filtering=8\n"
		"firstRun=yes anti_alias_geometry=no dynamic_lights=yes userAnisotropy=2 multisampling=2 anisotropicFiltering=3\n"
		"adapter=1 vsync=no debugmonitor=yes }\nmouse_speed=70\n");
	const CGraphicsSettings& graphics = settings.GetGraphics();
	EXPECT_EQ(graphics.GetRefreshRate(), 75);
	EXPECT_FALSE(graphics.IsFullScreen());
	EXPECT_TRUE(graphics.HasShadows());
	EXPECT_EQ(graphics.GetGamma(), 40.5f);
	EXPECT_EQ(graphics.GetMultisamplingSetting(), 4);
	EXPECT_EQ(graphics.GetAnisotropicFiltering(), 8);
	EXPECT_EQ(graphics.GetAdapter(), 1);
	EXPECT_FALSE(graphics.IsVsync());
	EXPECT_TRUE(graphics.IsDebugMonitor());
	EXPECT_EQ(settings.GetMouseSpeed(), 70.0f);
	EXPECT_EQ(CountLines(Logged(), "Error: "), 0);

	// The adapter is written when set, and then the debug monitor is not.
	const std::string saved = SavedText(settings);
	EXPECT_NE(saved.find("gamma=40.500000\r\nadapter=1\r\nvsync=no\r\n}\r\n"), std::string::npos) << saved;
}

TEST_F(GraphicsSettings, UnknownAndMalformedKeysAreReported)
{
	CSystemSettings settings;
	// An unknown key and a value that is no number do not stop the block: refreshRate behind them
	// is read, the adapter stays 0, and both problems end up in a single error line.
	LoadText(settings, "graphics={ colour=red adapter=first refreshRate=50 }");
	EXPECT_EQ(settings.GetGraphics().GetRefreshRate(), 50);
	EXPECT_EQ(settings.GetGraphics().GetAdapter(), 0);
	ASSERT_EQ(CountLines(Logged(), "Error: "), 1);
	for (const SLoggedLine& line : Logged())
		if (line.text.rfind("Error: ", 0) == 0)
		{
			EXPECT_NE(line.text.find("Unexpected token: colour"), std::string::npos) << line.text;
			EXPECT_NE(line.text.find("Malformed token: first"), std::string::npos) << line.text;
		}
}

TEST_F(GraphicsSettings, WritesTheDebugMonitorOnlyOnAdapterZero)
{
	CSystemSettings settings;
	LoadText(settings, "graphics={ debugmonitor=yes }");
	// With adapter 0 no adapter key is written, so the debug monitor follows gamma directly.
	EXPECT_NE(SavedText(settings).find("gamma=50.000000\r\ndebugmonitor=yes\r\n}\r\n"), std::string::npos);
}

TEST_F(GraphicsSettings, ValidationCorrectsWhatTheHardwareCannotDo)
{
	CSystemSettings settings;
	LoadText(settings, "graphics={ adapter=1 multi_sampling=8 anisotropic_filtering=16 }");
	CGraphicsSettings& loaded = settings.GetGraphics();
	ClearLog();
	// With one adapter the only valid index is 0, so 1 is corrected. The 8 samples fall to 2, the
	// lowest supported count and not the nearest one, 4, and the filtering of 16 is cut to the
	// maximum of 8.
	loaded.Validate(OneAdapter({2, 4}, 8));
	EXPECT_EQ(loaded.GetAdapter(), 0);
	EXPECT_EQ(CountLines(Logged(), "Error in settings.txt. \"adapter\" has an invalid value. Setting it to 0."), 1);
	EXPECT_EQ(CountLines(Logged(), "\t8 samples NOT supported, yet set as option. Changing to 2 samples."), 1);
	EXPECT_EQ(CountLines(Logged(), "\t4 samples supported."), 1);
	EXPECT_EQ(loaded.GetMultisamplingSetting(), 2);
	EXPECT_EQ(loaded.GetMultisampling(), 2);
	EXPECT_EQ(loaded.GetAnisotropicFiltering(), 8);

	CSystemSettings none;
	LoadText(none, "graphics={ multi_sampling=4 debugmonitor=yes }");
	ClearLog();
	// With no sample count supported the setting ends at 0. The log names the adapter as 1 while
	// GetAdapter gives 0.
	none.GetGraphics().Validate(OneAdapter({}, 0));
	EXPECT_EQ(none.GetGraphics().GetMultisamplingSetting(), 0);
	EXPECT_EQ(CountLines(Logged(), "Using Adapter [1]:"), 1);
	EXPECT_EQ(none.GetGraphics().GetAdapter(), 0);

	CSystemSettings one;
	LoadText(one, "graphics={ multi_sampling=1 }");
	// A single sample is the same as no multisampling, so the value in use is 0.
	EXPECT_EQ(one.GetGraphics().GetMultisampling(), 0);
}

TEST_F(GraphicsSettings, LoadDetectsThroughTheInstalledProbe)
{
	CSystemSettings settings;
	LoadText(settings, "graphics={ multi_sampling=8 }");
	// No probe is installed here, so the 8 samples stay as read, unchecked.
	EXPECT_EQ(settings.GetGraphics().GetMultisamplingSetting(), 8);
	EXPECT_EQ(settings.GetGraphics().GetVideoMemory(), 1342);

	// The probe has to be in place before the text is loaded, since loading calls it. It is
	// removed before the checks, so later tests load without it. Its limits of 2 samples and
	// filtering of 4 replace the 8 and 6 that were read.
	CGraphicsSettings::SetProbe(ProbeTwoSamples);
	CSystemSettings probed;
	LoadText(probed, "graphics={ multi_sampling=8 anisotropic_filtering=6 }");
	CGraphicsSettings::SetProbe(nullptr);
	EXPECT_TRUE(s_ProbeCalled);
	EXPECT_EQ(probed.GetGraphics().GetMultisamplingSetting(), 2);
	EXPECT_EQ(probed.GetGraphics().GetAnisotropicFiltering(), 4);
	EXPECT_EQ(probed.GetGraphics().GetMaxAnisotropy(), 4);
}

// A test device that cannot be made at all leaves the reason the program stops with; one made with
// software vertex processing, or by the driver that tells its memory, is taken.
TEST_F(GraphicsSettings, ValidateTakesTheTestDeviceOrKeepsWhyThereIsNone)
{
	// A vertex processing of 0 means that no test device could be made. The reason then depends on
	// the number of adapters: with two, the user is told to try adapter=1.
	struct
	{
		int adapters;
		int vertexProcessing;
		const char* failure;
	} cases[] = {
		{1, CGraphicsSettings::VERTEX_PROCESSING_HARDWARE, ""},
		{1, CGraphicsSettings::VERTEX_PROCESSING_SOFTWARE, ""},
		{1, 0, "Failed to create a graphics device.\nExiting."},
		{2, 0, "Failed to create a graphics device.\nThis might be because you have more than one screen/graphics card.\n"
			   "You could try to write adapter=1 in the settings.txt file."},
	};
	for (const auto& c : cases)
	{
		CSystemSettings settings;
		LoadText(settings, "graphics={ }");
		SGraphicsCaps caps = OneAdapter({}, 0);
		// Grows the list to two adapters for the last case and leaves it at one for the others.
		caps.adapters.resize(static_cast<size_t>(c.adapters), "Mesa");
		caps.vertexProcessing = c.vertexProcessing;
		caps.videoMemory = 256;
		ClearLog();
		settings.GetGraphics().Validate(caps);
		EXPECT_EQ(settings.GetGraphics().GetDeviceFailure(), c.failure) << c.adapters << " " << c.vertexProcessing;
		if (c.vertexProcessing != 0)
		{
			EXPECT_EQ(settings.GetGraphics().GetVertexProcessing(), c.vertexProcessing);
			EXPECT_EQ(settings.GetGraphics().GetVideoMemory(), 256);
			EXPECT_EQ(CountLines(Logged(), "Video memory amount: 256MB"), 1);
		}
		else
			EXPECT_EQ(CountLines(Logged(), "Failed to create a device."), 1);
	}
}

namespace
{
	// An adapter listing 1024 x 768, 1280 x 768 and 1280 x 1024, plus a mode too small to use.
	void ListModes(CGraphicsSettings& graphics)
	{
		graphics.AddDisplayMode(800, 600, 60);
		graphics.AddDisplayMode(1024, 768, 75);
		graphics.AddDisplayMode(1024, 768, 60);
		graphics.AddDisplayMode(1280, 768, 60);
		graphics.AddDisplayMode(1280, 1024, 85);
		graphics.AddDisplayMode(1280, 1024, 1200);
	}
}

TEST_F(GraphicsSettings, UsableModesGroupTheirRefreshRates)
{
	// Of the six modes listed, 800 x 600 is too small and the other five are logged as usable.
	// They form three sizes, and a size keeps its rates in the order they were added, here 75
	// before 60.
	CGraphicsSettings graphics;
	ListModes(graphics);
	const std::vector<SDisplayMode>& modes = graphics.GetResolutions();
	ASSERT_EQ(modes.size(), 3u);
	EXPECT_EQ(modes[0].refreshRates, (std::vector<int>{75, 60}));
	EXPECT_EQ(CountLines(Logged(), "Usable res: "), 5);

	graphics.SetSize(1280, 1024);
	// A rate of 0 means that none is configured, so a default is chosen: 85, not the 1200 that is
	// also listed for this size. From then on 85 counts as configured and stays, though 1024 x 768
	// does not list it.
	graphics.SetRefreshRate(0);
	graphics.ChooseDefaultRefreshRate();
	EXPECT_EQ(graphics.GetRefreshRate(), 85);
	graphics.SetSize(1024, 768);
	graphics.ChooseDefaultRefreshRate();
	EXPECT_EQ(graphics.GetRefreshRate(), 85) << "a configured rate stays";
}

// In full screen a side that matches a listed mode is kept: 1280 x 720 takes the height 768, and
// 1000 x 768 takes the width 1024. When neither side matches, as with 1000 x 700, the result is
// 1024 x 768 and a log line. In a window the size is left alone, which is why that line appears
// once for two cases of 1000 x 700.
TEST_F(GraphicsSettings, FullScreenFallsBackToTheNearestListedSize)
{
	struct
	{
		int width;
		int height;
		bool fullScreen;
		int outWidth;
		int outHeight;
	} cases[] = {
		{1280, 720, true, 1280, 768},
		{1000, 768, true, 1024, 768},
		{1000, 700, true, 1024, 768},
		{1000, 700, false, 1000, 700},
		{1280, 1024, true, 1280, 1024},
	};
	for (const auto& c : cases)
	{
		CGraphicsSettings graphics;
		ListModes(graphics);
		graphics.SetFullScreen(c.fullScreen);
		int width = 0;
		int height = 0;
		graphics.FindSupportedResolution(c.width, c.height, false, width, height);
		EXPECT_EQ(width, c.outWidth) << c.width << "x" << c.height;
		EXPECT_EQ(height, c.outHeight) << c.width << "x" << c.height;
	}
	EXPECT_EQ(CountLines(Logged(), "The resolution \"1000x700\" (or something similar) isn't supported by your screen."), 1);
}

TEST_F(GraphicsSettings, RefreshRateComesFromTheChosenMode)
{
	CGraphicsSettings graphics;
	ListModes(graphics);
	int width = 0;
	int height = 0;
	// The rate 70 is not listed for 1024 x 768, which has 75 and 60, so 75 is taken. With the flag
	// set the lowest listed rate is taken instead: 60 here, and 85 out of 85 and 1200 for 1280 x
	// 1024.
	graphics.SetRefreshRate(70);
	graphics.FindSupportedResolution(1024, 768, false, width, height);
	EXPECT_EQ(graphics.GetRefreshRate(), 75);
	graphics.FindSupportedResolution(1024, 768, true, width, height);
	EXPECT_EQ(graphics.GetRefreshRate(), 60);
	graphics.FindSupportedResolution(1280, 1024, true, width, height);
	EXPECT_EQ(graphics.GetRefreshRate(), 85);
}
