#include "../application/MountedFolder.h"
#include "CapturedLog.h"
#include "GameStateTestSupport.h"

#include "core/ByteBuffer.h"
#include "core/LogChannels.h"
#include "core/MemoryFile.h"
#include "core/NullSystemInterface.h"
#include "gamestate/SaveGameFiles.h"
#include "gamestate/SetGameplayOptionsCommand.h"
#include "script/Keywords.h"
#include "script/Persistent.h"
#include "script/ScriptWriter.h"
#include "script/SystemSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// Saves in the user folder of a file tree mounted on an empty program folder.
class CSaveGameFilesTest : public CGameStateTest
{
protected:
	void SetUp() override
	{
		CGameStateTest::SetUp();
		SetSystemInterface(new CNullSystemInterface);
		SetSystemSettings(new CSystemSettings);
	}
	void TearDown() override
	{
		SetSystemSettings(nullptr);
		DestroySystemInterface();
		CGameStateTest::TearDown();
	}

	// The file of the user folder, or "missing".
	std::string UserFile(const std::string& name) const
	{
		std::ifstream file(std::filesystem::path(std::getenv("XDG_DATA_HOME")) / "Kestrun" / "Probe" / name, std::ios::binary);
		return file ? std::string(std::istreambuf_iterator<char>(file), {}) : "missing";
	}

	// Saves the game dated on the day as the autosave.
	void AutosaveOn(const char* date)
	{
		m_State->SetDate(CDate::FromString(date));
		std::string error;
		ASSERT_TRUE(CSaveGameFiles::Autosave(error)) << error;
	}

	CTempDir m_Program;
	CMountedFolder m_Folder{m_Program.Path()};
};

TEST_F(CSaveGameFilesTest, ASaveNameIsAPlainFileName)
{
	const struct
	{
		std::string name;
		const char* path;
	} cases[] = {
		{"straits", "save games/straits.vrn"},
		{"straits.vrn", "save games/straits.vrn"},
		{"1805 war", "save games/1805 war.vrn"},
		{"", nullptr},
		{"../settings", nullptr},
		{"sub/game", nullptr},
		{"sub\\game", nullptr},
		{"c:game", nullptr},
		{"..", nullptr},
		{"two\nlines", nullptr},
		{std::string(CSaveGameFiles::MAX_NAME + 1, 'n'), nullptr},
	};
	for (const auto& c : cases)
	{
		std::string path;
		std::string error;
		EXPECT_EQ(CSaveGameFiles::MakePath(c.name, path, error), c.path != nullptr) << c.name;
		if (c.path != nullptr)
			EXPECT_EQ(path, c.path);
		else
			EXPECT_NE(error.find("cannot name a save"), std::string::npos) << error;
	}
	GetSystemSettings()->SetModName("meridian");
	std::string path;
	std::string error;
	ASSERT_TRUE(CSaveGameFiles::MakePath("straits", path, error));
	EXPECT_EQ(path, "mod/meridian/save games/straits.vrn");
}

TEST_F(CSaveGameFilesTest, ASaveIsWrittenWholeAndLoadsByName)
{
	m_State->SetDate(CDate::FromString("1701.3.4.9"));
	std::string path;
	std::string error;
	ASSERT_TRUE(CSaveGameFiles::Save("straits", path, error)) << error;
	const std::string saved = CSaveGameFiles::WriteText(*m_State);
	EXPECT_EQ(UserFile("save games/straits.vrn"), saved);
	EXPECT_EQ(UserFile("save games/straits.vrn.tmp"), "missing");

	m_State->SetDate(CDate::FromString("1720.1.1"));
	ASSERT_TRUE(m_State->LoadSaveGameFromFile("straits", error)) << error;
	EXPECT_EQ(m_State->GetDate(), CDate::FromString("1701.3.4.9"));
	EXPECT_FALSE(m_State->LoadSaveGameFromFile("../straits", error));
	EXPECT_FALSE(m_State->LoadSaveGameFromFile("lost", error));
	EXPECT_NE(error.find("Could not read save games/lost.vrn"), std::string::npos) << error;
}

// A save's text, several times larger than the room it starts with, is every byte the writer writes for the object,
// as text and as bytes.
TEST(SaveGameFiles, TheSaveTextIsTheWholeWrittenObject)
{
	class CLargeObject : public CPersistent
	{
	public:
		void WriteMembers(CScriptWriter& writer) const override
		{
			for (int i = 0; i < 300000; ++i)
			{
				writer.WriteInt(KEYWORD_STRENGTH, i);
				writer.WriteString(KEYWORD_NAME, i % 2 == 0 ? "north \"gate\"" : "south");
			}
		}
	};
	const CLargeObject object;
	CByteBuffer expected;
	{
		CScriptWriter writer(new CMemoryFile(&expected, true, FILE_TEXT, false), true);
		writer.WriteRootObject(object);
	}
	ASSERT_GT(expected.GetSize(), std::size_t{4} << 20);
	const std::string text = CSaveGameFiles::WriteText(object);
	EXPECT_TRUE(text == std::string(expected.GetData(), expected.GetData() + expected.GetSize()));
	EXPECT_TRUE(CSaveGameFiles::WriteBytes(object) == expected);
}

// A save larger than 256 MiB is refused with its size before it is read; one of the largest size loads.
TEST_F(CSaveGameFilesTest, ASaveLargerThanASaveMayBeIsRefused)
{
	const std::filesystem::path folder = std::filesystem::path(std::getenv("XDG_DATA_HOME")) / "Kestrun" / "Probe" / "save games";
	std::filesystem::create_directories(folder);
	// A file without its bytes on the disc: only its length counts.
	std::ofstream(folder / "huge.vrn").close();
	std::filesystem::resize_file(folder / "huge.vrn", std::uintmax_t{300} << 20);
	const std::vector<int32_t> before = [this] {
		std::vector<int32_t> list;
		m_State->BuildChecksumList(list);
		return list;
	}();
	std::string error;
	EXPECT_FALSE(m_State->LoadSaveGameFromFile("huge", error));
	EXPECT_EQ(error, "save games/huge.vrn is 300 MiB: a saved game may have at most 256 MiB");
	std::vector<int32_t> after;
	m_State->BuildChecksumList(after);
	EXPECT_EQ(after, before);

	EXPECT_TRUE(CSaveGameFiles::CheckSize("most.vrn", CSaveGameFiles::MAX_BYTES, error));
	EXPECT_FALSE(CSaveGameFiles::CheckSize("one more.vrn", CSaveGameFiles::MAX_BYTES + 1, error));
	EXPECT_EQ(error, "one more.vrn is 257 MiB: a saved game may have at most 256 MiB");
}

// The autosave is written as "autosave"; only then the autosave before becomes "oldautosave" and that one
// "olderautosave". A failed autosave moves nothing.
TEST_F(CSaveGameFilesTest, AutosavesRotateOnlyAfterTheNewOneIsWritten)
{
	AutosaveOn("1701.1.1");
	EXPECT_NE(UserFile("save games/autosave.vrn").find("1701.1.1"), std::string::npos);
	EXPECT_EQ(UserFile("save games/oldautosave.vrn"), "missing");
	AutosaveOn("1702.1.1");
	AutosaveOn("1703.1.1");
	AutosaveOn("1704.1.1");
	const std::string folder = "save games/";
	const struct
	{
		const char* file;
		const char* date;
	} expected[] = {{"autosave.vrn", "1704.1.1"}, {"oldautosave.vrn", "1703.1.1"}, {"olderautosave.vrn", "1702.1.1"}};
	for (const auto& e : expected)
		EXPECT_NE(UserFile(folder + e.file).find(std::string("date=\"") + e.date), std::string::npos) << e.file;

	// A folder where the new autosave's temporary file must go makes the write fail.
	const std::filesystem::path blocked = std::filesystem::path(std::getenv("XDG_DATA_HOME")) / "Kestrun" / "Probe" / folder / "autosave.vrn.tmp";
	std::filesystem::create_directories(blocked / "inside");
	m_State->SetDate(CDate::FromString("1705.1.1"));
	std::string error;
	EXPECT_FALSE(CSaveGameFiles::Autosave(error));
	EXPECT_NE(error.find("Could not write save games/autosave.vrn"), std::string::npos) << error;
	for (const auto& e : expected)
		EXPECT_NE(UserFile(folder + e.file).find(std::string("date=\"") + e.date), std::string::npos) << e.file << " after a failed autosave";
}

// The gameplay options travel in "setgameplayoptions"; with save set they go to the settings file, which a
// new game reads.
TEST_F(CSaveGameFilesTest, GameplayOptionsAreKeptInTheSettingsFile)
{
	m_Session.PostCommand(new CSetGameplayOptionsCommand({4, 1}, false));
	RunCommands();
	EXPECT_EQ(m_State->GetGameplaySettings().GetFirst(), 4);
	EXPECT_EQ(UserFile("gameplaysettings.txt"), "missing");

	m_Session.PostCommand(new CSetGameplayOptionsCommand({5, 2, 9}, true));
	RunCommands();
	// Written as saves are, with no brace left over at the end.
	EXPECT_EQ(UserFile("gameplaysettings.txt"), "gameplaysettings=\n{\n\tsetgameplayoptions={ 5 2 }\n}\n");
	EXPECT_EQ(m_Idler.newDays, 2) << "the panels refresh";

	m_State->GetGameplaySettings().SetOptions({0, 0});
	m_State->InitNewGame();
	EXPECT_EQ(m_State->GetGameplaySettings().GetFirst(), 5);
	EXPECT_EQ(m_State->GetGameplaySettings().GetSecond(), 2);
}

// A written save names its state checksum in the game log, and the game loaded from it has that checksum.
TEST_F(CSaveGameFilesTest, ASaveLogsTheStateChecksumItLoadsWith)
{
	m_State->SetDate(CDate::FromString("1701.3.4.9"));
	std::string path;
	std::string error;
	CCapturedLog log;
	ASSERT_TRUE(CSaveGameFiles::Save("straits", path, error)) << error;
	ASSERT_TRUE(CSaveGameFiles::Autosave(error)) << error;
	const std::string checksum = CSaveGameFiles::GetStateChecksumText();
	EXPECT_EQ(log.On(LOG_GAME), (std::vector<std::string>{"Saved save games/straits.vrn with the state checksum " + checksum + "\n",
								"Saved save games/autosave.vrn with the state checksum " + checksum + "\n"}));

	m_State->SetDate(CDate::FromString("1720.1.1"));
	ASSERT_NE(CSaveGameFiles::GetStateChecksumText(), checksum);
	ASSERT_TRUE(m_State->LoadSaveGameFromFile("straits", error)) << error;
	EXPECT_EQ(CSaveGameFiles::GetStateChecksumText(), checksum);
	EXPECT_EQ(log.On(LOG_GAME).back(), "Loaded save games/straits.vrn with the state checksum " + checksum + "\n");
}
