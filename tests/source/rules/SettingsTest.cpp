/*
 * Checks how the game's settings are read from text, kept within bounds and written back, and how
 * the map's render flags combine. Most tests push a short text through ReadText into a CSettings
 * and look at the getters; WriteText gives the text form, which the round trip feeds into a second
 * object. Reading works on top of what the object already holds, so several tests read repeatedly
 * into one object to show which values survive. One test replaces the engine's shared settings
 * object, and the last works on CMapRenderingOptions alone.
 */
#include "RulesTestSupport.h"

#include "rules/Settings.h"

#include <gtest/gtest.h>

namespace
{
std::string WriteText(const CSettings& settings)
{
	CMemoryWriter out;
	settings.WriteMembers(out.Writer());
	return out.Bytes();
}

void ReadText(CSettings& settings, const std::string& text)
{
	// The reader is a temporary that lives to the end of this statement, so it outlasts the whole
	// of Read.
	settings.Read(*ReaderOver(text, "settings.txt"));
}
}

TEST(Settings, CameraValuesAreKeptWithinTheirBounds)
{
	// Speed is held to 5..100 and tilt to 5..100: a speed of 2 becomes 5, 300 becomes 100, and a
	// tilt of -1 becomes 5. The third row sits on the bounds and passes unchanged. The last row
	// names no speed, so it shows the default of 50.
	const struct
	{
		const char* text;
		float speed;
		float tilt;
	} cases[] = {
		{"camera_speed = 2 camera_tilt = 50.5", 5.0f, 50.5f},
		{"camera_speed = 300 camera_tilt = -1", 100.0f, 5.0f},
		{"camera_speed = 5 camera_tilt = 100", 5.0f, 100.0f},
		{"camera_tilt = 101", 50.0f, 100.0f},
	};
	for (const auto& c : cases)
	{
		// A new object for each row keeps one row's values from passing for the next row's
		// defaults.
		CSettings settings;
		ReadText(settings, c.text);
		EXPECT_EQ(settings.GetCameraSpeed(), c.speed) << c.text;
		EXPECT_EQ(settings.GetCameraTilt(), c.tilt) << c.text;
	}
}

TEST(Settings, AutosaveIsReadAndWrittenAsItsText)
{
	// The position of a text is its enum value, so the order here must follow the autosave enum.
	const char* const texts[] = {"NEVER", "MONTHLY", "HALFYEAR", "YEARLY", "FIVE_YEAR"};
	for (int i = 0; i < 5; ++i)
	{
		EXPECT_EQ(AutosaveFromText(texts[i]), i);
		EXPECT_EQ(AutosaveToText(i), texts[i]);
	}
	// One step past either end gives an empty text. The way back is case-sensitive and answers -1
	// for a word it doesn't know.
	EXPECT_EQ(AutosaveToText(5), "");
	EXPECT_EQ(AutosaveToText(-1), "");
	EXPECT_EQ(AutosaveFromText("yearly"), -1);

	CSettings settings;
	EXPECT_EQ(settings.GetAutosave(), AUTOSAVE_YEARLY);
	// NEVER differs from the default, so the two reads that follow can tell a kept value from one
	// reset to YEARLY: an empty text and an unknown word both leave NEVER in place.
	ReadText(settings, "autosave = NEVER");
	EXPECT_EQ(settings.GetAutosave(), AUTOSAVE_NEVER);
	ReadText(settings, "autosave = \"\"");
	EXPECT_EQ(settings.GetAutosave(), AUTOSAVE_NEVER);
	ReadText(settings, "autosave = WEEKLY");
	EXPECT_EQ(settings.GetAutosave(), AUTOSAVE_NEVER);
	settings.SetAutosave(AUTOSAVE_FIVE_YEAR);
	EXPECT_NE(WriteText(settings).find("autosave=\"FIVE_YEAR\""), std::string::npos) << WriteText(settings);
}

TEST(Settings, EveryGameKeyRoundTripsAfterTheEngineKeys)
{
	CSettings written;
	written.SetLastPlayer("Anne");
	written.SetLastHost("10.0.0.2");
	written.SetAutosave(AUTOSAVE_MONTHLY);
	// Neither sorted nor the default list of 1 to 15, so the round trip also proves that the order
	// is kept.
	written.GetOutliner() = {3, 1, 2};
	written.SetHints(false);
	written.SetExclamation(false);
	written.SetMasterVolume(40.0f);
	// Both switches are set against their defaults, trees being on and the high-resolution terrain
	// off, so a block that was not read back would show.
	written.GetMapRenderingOptions().SetDraw(DRAW_TREES, false);
	written.GetMapRenderingOptions().SetDraw(DRAW_HIRES_TERRAIN, true);
	// These values come in through the reader. The ones set above are not named in this text and
	// must survive the read.
	ReadText(written, "camera_speed = 70.5 camera_tilt = 20 windowmovetime = 0.5 radialstaytime = 2 shortcut = no "
		"centered_zoom_in = no serveradress = lobby.example.org");
	const std::string text = WriteText(written);
	// The order of the written keys is part of the check: the engine's volume, then the map block,
	// then the game's own keys.
	EXPECT_LT(text.find("master_volume"), text.find("mapRenderingOptions")) << text;
	EXPECT_LT(text.find("mapRenderingOptions"), text.find("lastplayer")) << text;
	EXPECT_LT(text.find("hints"), text.find("exclamation")) << text;

	CSettings read;
	ReadText(read, text);
	EXPECT_EQ(read.GetLastPlayer(), "Anne");
	EXPECT_EQ(read.GetLastHost(), "10.0.0.2");
	EXPECT_EQ(read.GetServerAddress(), "lobby.example.org");
	EXPECT_EQ(read.GetAutosave(), AUTOSAVE_MONTHLY);
	EXPECT_EQ(read.GetOutliner(), (std::vector<int>{3, 1, 2}));
	EXPECT_FALSE(read.AreHintsEnabled());
	EXPECT_FALSE(read.AreExclamationsEnabled());
	EXPECT_FALSE(read.IsShortcut());
	EXPECT_FALSE(read.IsCenteredZoomIn());
	EXPECT_EQ(read.GetCameraSpeed(), 70.5f);
	EXPECT_EQ(read.GetCameraTilt(), 20.0f);
	EXPECT_EQ(read.GetWindowMoveTime(), 0.5f);
	EXPECT_EQ(read.GetRadialStayTime(), 2.0f);
	EXPECT_EQ(read.GetMasterVolume(), 40.0f);
	EXPECT_FALSE(read.GetMapRenderingOptions().GetDraw(DRAW_TREES));
	EXPECT_TRUE(read.GetMapRenderingOptions().GetDraw(DRAW_HIRES_TERRAIN));
	// This switch was never touched, so reading the block must not clear the others.
	EXPECT_TRUE(read.GetMapRenderingOptions().GetDraw(DRAW_TERRAIN));
	// Writing the second object again must give the same text, which also covers written keys that
	// have no getter check above.
	EXPECT_EQ(WriteText(read), text);
}

TEST(Settings, DefaultsAndTheQuirksOfReading)
{
	CSettings settings;
	EXPECT_EQ(settings.GetServerAddress(), CSettings::DEFAULT_SERVER_ADDRESS);
	EXPECT_EQ(settings.GetOutliner(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
	// A file without the block leaves every map switch on but the high-resolution terrain.
	ReadText(settings, "lastplayer = Bo");
	for (int i = 0; i < DRAW_SWITCH_COUNT; ++i)
		EXPECT_EQ(settings.GetMapRenderingOptions().GetDraw(EMapDrawSwitch(i)), i != DRAW_HIRES_TERRAIN) << i;

	// The loopback name is never taken as the lobby server.
	ReadText(settings, "serveradress = lobby.example.org");
	ReadText(settings, "serveradress = localhost");
	EXPECT_EQ(settings.GetServerAddress(), "lobby.example.org");

	// An empty outliner writes no key at all; a list read replaces the one before.
	settings.GetOutliner().clear();
	EXPECT_EQ(WriteText(settings).find("outliner"), std::string::npos);
	ReadText(settings, "outliner = { 3 1 2 }");
	EXPECT_EQ(settings.GetOutliner(), (std::vector<int>{3, 1, 2}));
	// A value where the list belongs keeps the list.
	ReadText(settings, "outliner = 4 lastplayer = Cy");
	EXPECT_EQ(settings.GetOutliner(), (std::vector<int>{3, 1, 2}));
}

TEST(Settings, TheGamesSettingsAreTheEnginesSettingsObject)
{
	CSettings* settings = CSettings::GetInstance();
	// The cast compares the two as base pointers, so it holds whatever the layout of the derived
	// class.
	EXPECT_EQ(static_cast<CSystemSettings*>(settings), GetSystemSettings());
	EXPECT_EQ(CSettings::GetInstance(), settings);
	// With a plain engine object installed, GetInstance must still hand out a CSettings and have
	// it stand as the engine's object. The earlier pointer is not used after this point.
	SetSystemSettings(new CSystemSettings());
	CSettings* replaced = CSettings::GetInstance();
	EXPECT_EQ(static_cast<CSystemSettings*>(replaced), GetSystemSettings());
}

TEST(MapRenderingOptions, RenderFlagsAreTheSetAndAllowedBits)
{
	// The answer is the set bits masked by the allowed ones. All sixteen start set; toggling
	// RIVERS clears 0x80 and leaves 0xFF7F; allowing 0xFF cuts that to 0x7F.
	CMapRenderingOptions options;
	EXPECT_EQ(options.GetRenderFlags(), 0xFFFFu);
	options.ToggleRenderFlags(CMapRenderingOptions::GetRenderFlagByName("RIVERS"));
	EXPECT_EQ(options.GetRenderFlags(), 0xFFFFu & ~0x80u);
	options.SetAllowedFlags(0xFF);
	EXPECT_EQ(options.GetRenderFlags(), 0x7Fu);
	// The toggle makes no difference to the answer while the mask is 0xFF.
	options.ToggleRenderFlags(RENDER_LINES);
	EXPECT_EQ(options.GetRenderFlags(), 0x7Fu);
	// A name that isn't found gives 0, a mask that toggles nothing.
	EXPECT_EQ(CMapRenderingOptions::GetRenderFlagByName("borders"), 0u);
	EXPECT_EQ(CMapRenderingOptions::GetRenderFlagByName("WATERBORDERS"), 0x200u);
}
