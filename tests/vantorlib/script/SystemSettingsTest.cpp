/*
 * Drives the system settings through real files in a temporary user folder and compares both the
 * values read and the bytes saved. The fixture sets that folder up anew for each test and captures
 * the log; LoadText writes a file and loads it, and SavedText saves and returns the raw content.
 * Saved lines end in a carriage return and a newline, while the input here uses plain newlines, so
 * a search in saved text must spell out both characters.
 */
#include "SettingsFixture.h"

#include "core/FileException.h"

namespace
{
	using SystemSettings = CSettingsTest;
}

TEST_F(SystemSettings, MissingFileIsWrittenWithTheDefaults)
{
	CSystemSettings settings;
	settings.Load("settings.txt");
	EXPECT_EQ(settings.GetFileName(), "settings.txt");
	const std::string golden = ReadNative(TEST_DATA_DIR "/settings.txt");
	// ReadNative gives an empty string for a file it cannot open, so without this check two
	// missing files would compare equal.
	ASSERT_FALSE(golden.empty());
	EXPECT_EQ(ReadNative(UserFile("settings.txt")), golden);

	CSystemSettings reloaded;
	reloaded.Load("settings.txt");
	EXPECT_EQ(SavedText(reloaded), golden);
}

TEST_F(SystemSettings, LoadWritesTheSystemReport)
{
	CSystemSettings settings;
	settings.Load("");
	std::vector<std::string> report;
	// The values differ from machine to machine, so just the label before the colon is kept.
	for (const SLoggedLine& line : Logged())
		if (line.sourceFile == "systemsettings" && line.channel == 3)
			report.push_back(line.text.substr(0, line.text.find_first_of(":")));
	ASSERT_GE(report.size(), 4u);
	EXPECT_EQ(report[0], "System memory");
	EXPECT_EQ(report[1], "CPU speed");
	EXPECT_EQ(report[2], "Number of processors");
	EXPECT_EQ(report[3], "CPU type");
}

TEST_F(SystemSettings, LanguageKeywordsMapToTheirNumbers)
{
	const char* languages[] = {"l_english", "l_french", "l_german", "l_polish", "l_spanish", "l_italian",
		"l_swedish", "l_czech", "l_hungarian", "l_dutch", "l_portugese", "l_russian", "l_finnish"};
	for (int number = 1; number <= 13; ++number)
	{
		CSystemSettings settings;
		LoadText(settings, std::string("gui=\n{\nlanguage=") + languages[number - 1] + "\n}\n");
		EXPECT_EQ(settings.GetGui().GetLanguage(), number) << languages[number - 1];
		EXPECT_NE(SavedText(settings).find(std::string("language=") + languages[number - 1] + "\r\n"),
			std::string::npos);
	}

	CSystemSettings latin;
	// This keyword ends as language 1, so saving writes l_english in its place.
	LoadText(latin, "gui={ language=l_latin has_set_language=yes }");
	EXPECT_EQ(latin.GetGui().GetLanguage(), 1);
	EXPECT_TRUE(latin.GetGui().HasSetLanguage());
	EXPECT_NE(SavedText(latin).find("gui=\r\n{\r\nlanguage=l_english\r\nhas_set_language=yes\r\n}\r\n"),
		std::string::npos);

	for (int outOfRange : {0, 14})
	{
		CSystemSettings settings;
		settings.GetGui().SetLanguage(outOfRange);
		// Numbers 0 and 14 lie just outside the table and have no keyword to write, so the block
		// is saved empty. Searching backwards from position 0 tests for a prefix.
		EXPECT_EQ(SavedText(settings).rfind("gui=\r\n{\r\n}\r\ngraphics=", 0), 0u) << outOfRange;
	}
}

// A file that names the language, with or without the flag that it was chosen (a run without a screen writes it
// without), needs no language screen; a file without a language, or with one of no table, asks for it, and so does
// the flag written "no".
TEST_F(SystemSettings, ALanguageTheFileNamesCountsAsChosen)
{
	// The flag outranks the language: "no" wins over a named l_english, and "yes" is enough by
	// itself. l_latin does not count as chosen, although a language number is still set for it.
	const struct
	{
		const char* text;
		bool chosen;
	} cases[] = {
		{"gui={ language=l_german }", true},
		{"gui=\n{\nlanguage=l_english\n}\ngraphics=\n{\n}\nmaster_volume=100.000000\n", true},
		{"gui={ language=l_english has_set_language=yes }", true},
		{"gui={ has_set_language=yes }", true},
		{"gui={ }", false},
		{"graphics={ }", false},
		{"gui={ language=l_latin }", false},
		{"gui={ language=l_english has_set_language=no }", false},
	};
	for (const auto& c : cases)
	{
		CSystemSettings settings;
		LoadText(settings, c.text);
		EXPECT_EQ(settings.GetGui().HasSetLanguage(), c.chosen) << c.text;
	}
}

TEST_F(SystemSettings, UnknownBlockIsSkippedAndLaterSettingsLoad)
{
	CSystemSettings settings;
	// Skipping has to count nested braces: stopping at the first closing one, after c=2, would
	// leave last=yes and two braces to be read as settings. The unknown block inside gui must
	// likewise not end gui early.
	LoadText(settings,
		"music_volume=20.0\n"
		"mods={ enabled={ a=1 b={ c=2 } } last=yes }\n"
		"gui={ language=l_german hints={ shown=no } }\n"
		"mouse_speed=80\n"
		"pause_on_event=no\n");
	EXPECT_EQ(settings.GetMusicVolume(), 20.0f);
	EXPECT_EQ(settings.GetGui().GetLanguage(), 3);
	EXPECT_EQ(settings.GetMouseSpeed(), 80.0f);
	EXPECT_FALSE(settings.IsPauseOnEvent());
}

TEST_F(SystemSettings, NumbersAndPauseOnEventRoundTrip)
{
	CSystemSettings settings;
	// Loading takes the values as written, even a volume of -1, while the zoom and scroll setters
	// used below raise small ones: 0.5 becomes 1 and 3 becomes 5.
	LoadText(settings, "zoom_speed=0.5\nscroll_speed=3\nmaster_volume=-1\npause_on_event=NO\n");
	EXPECT_EQ(settings.GetZoomSpeed(), 0.5f);
	EXPECT_EQ(settings.GetScrollSpeed(), 3.0f);
	EXPECT_EQ(settings.GetMasterVolume(), -1.0f);
	EXPECT_FALSE(settings.IsPauseOnEvent());
	const std::string saved = SavedText(settings);
	EXPECT_NE(saved.find("zoom_speed=0.500000\r\n"), std::string::npos);
	EXPECT_NE(saved.find("master_volume=-1.000000\r\nambient_volume=50.000000\r\npause_on_event=no\r\n"),
		std::string::npos);

	settings.SetZoomSpeed(0.5f);
	settings.SetScrollSpeed(3.0f);
	EXPECT_EQ(settings.GetZoomSpeed(), 1.0f);
	EXPECT_EQ(settings.GetScrollSpeed(), 5.0f);

	settings.GetGui().SetLanguage(7);
	// Resetting leaves the language alone, unlike the master volume and the zoom speed.
	settings.ResetToDefaults();
	EXPECT_EQ(settings.GetMasterVolume(), 100.0f);
	EXPECT_EQ(settings.GetZoomSpeed(), 50.0f);
	EXPECT_TRUE(settings.IsPauseOnEvent());
	EXPECT_EQ(settings.GetGui().GetLanguage(), 7);
}

TEST_F(SystemSettings, SaveToAnUnwritableNameThrows)
{
	CSystemSettings settings;
	settings.Load("../outside.txt");
	EXPECT_ANY_THROW(settings.Save());
}

// The file is replaced whole or not at all: a save whose temporary file cannot be written leaves the file there was.
TEST_F(SystemSettings, ASaveThatCannotBeWrittenWholeLeavesTheFileThereWas)
{
	CSystemSettings settings;
	settings.Load("settings.txt");
	const std::string kept = ReadNative(UserFile("settings.txt"));
	// A directory with something in it stands where the temporary file would go, so that file
	// cannot be opened for writing.
	std::filesystem::create_directories(UserFile("settings.txt.tmp") / "inside");
	settings.SetMasterVolume(12.0f);
	EXPECT_THROW(settings.Save(), CFileException);
	EXPECT_EQ(ReadNative(UserFile("settings.txt")), kept);
	std::filesystem::remove_all(UserFile("settings.txt.tmp"));
	// The same object saves again once the way is clear, so the failed save has not spoiled it.
	settings.Save();
	EXPECT_NE(ReadNative(UserFile("settings.txt")), kept);
	EXPECT_FALSE(std::filesystem::exists(UserFile("settings.txt.tmp"))) << "no temporary file left";
}

TEST_F(SystemSettings, SingletonIsReplacedByTheInstalledSettings)
{
	CSystemSettings* first = GetSystemSettings();
	EXPECT_EQ(GetSystemSettings(), first);
	CSystemSettings* replacement = new CSystemSettings();
	SetSystemSettings(replacement);
	EXPECT_EQ(GetSystemSettings(), replacement);
	// Takes the replacement out again so that later tests do not see it.
	SetSystemSettings(nullptr);
}

// A settings file the reader cannot follow is refused whole, with the file, the line and what is
// wrong; keys of other versions, written as settings are, are still passed over.
TEST_F(SystemSettings, BrokenFileIsRefusedWithItsLineAndWhatIsWrong)
{
	const struct
	{
		const char* text;
		const char* problem;
	} cases[] = {
		{"gui={ language=l_german }\nsome words here\n", "loaded.txt:2: Unexpected \"some\""},
		{"master_volume=loud\n", "loaded.txt:1: Malformed \"loud\""},
		{"mouse_speed=80\n}\nmaster_volume=10\n", "loaded.txt:3: a closing brace that closes no block"},
		{"\x01\x02\xFF\xFE garbage\n", "loaded.txt:1: Unexpected \"\x01\x02\xFF\xFE\""},
		{"\x01\x02garbage{{ = \xFF\n", "loaded.txt:2: the file ends inside a block"},
		{"mouse_speed=80\ngui={ language=l_german\n", "loaded.txt:3: the file ends inside a block"},
	};
	for (const auto& c : cases)
	{
		CSystemSettings settings;
		// The file is written and loaded in two steps because LoadText drops the result of Load.
		WriteUserFile("loaded.txt", c.text);
		EXPECT_FALSE(settings.Load("loaded.txt")) << c.text;
		EXPECT_EQ(settings.GetLoadProblem(), c.problem) << c.text;
	}

	CSystemSettings newer;
	WriteUserFile("loaded.txt", "mouse_speed=80\nfuture_key={ a=1 b={ c=2 } }\nlanguage_hint=yes\n");
	EXPECT_TRUE(newer.Load("loaded.txt"));
	EXPECT_EQ(newer.GetLoadProblem(), "");
	EXPECT_EQ(newer.GetMouseSpeed(), 80.0f);
}
