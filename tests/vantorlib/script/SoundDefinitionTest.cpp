/*
 * Feeds script text to the sound definitions and the music file list and checks what comes out.
 * CDefinitionRecorder is installed as the sound system before each sound test, so the calls made
 * by LoadSounds end in its lists, which the tests read through m_System. Sound indexes run on from
 * a counter in CSoundSystem, so a test asks for the next index before loading and counts from
 * there. The music test uses no fixture and clears the player itself.
 */
#include "script/SoundDefinition.h"

#include "core/LogChannels.h"
#include "core/NullSoundSystem.h"
#include "script/MusicFileList.h"
#include "core/MusicPlayer.h"
#include "core/NullMusicPlayer.h"

#include "ScriptTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
	// A silent system that keeps what the definitions asked of it.
	class CDefinitionRecorder : public CNullSoundSystem
	{
	public:
		struct SLoad
		{
			std::int32_t m_Index;
			std::string m_File;
			int m_MultiVoice;
		};

		bool LoadSound(std::int32_t index, std::string file, int multiVoice) override
		{
			m_Loads.push_back({index, file, multiVoice});
			// The result is false, as nothing is loaded; the definitions still get their names and
			// indexes.
			return false;
		}
		// The volume comes first here, unlike in the two calls below, and is stored second so that
		// all the pairs start with the slot.
		void SetSoundVolume(float percent, std::int32_t slot) override { m_Volumes.push_back({slot, percent}); }
		void SetFrequency(std::int32_t slot, std::int32_t hertz) override { m_Frequencies.push_back({slot, hertz}); }
		void SetPan(std::int32_t slot, std::int32_t pan) override { m_Pans.push_back({slot, pan}); }

		std::vector<SLoad> m_Loads;
		std::vector<std::pair<std::int32_t, float>> m_Volumes;
		std::vector<std::pair<std::int32_t, std::int32_t>> m_Frequencies;
		std::vector<std::pair<std::int32_t, std::int32_t>> m_Pans;
	};

	class SoundDefinitionTest : public testing::Test
	{
	protected:
		void SetUp() override
		{
			m_System = new CDefinitionRecorder;
			SetSoundSystem(m_System);
		}
		void TearDown() override { SetSoundSystem(nullptr); }

		bool Logged(std::uint32_t channel, const std::string& part) const
		{
			// A match on part of the text is enough, so this shows that a message was logged, not
			// which definition caused it.
			for (const SLoggedLine& line : m_Log.Lines())
			{
				if (line.channel == channel && line.text.find(part) != std::string::npos)
				{
					return true;
				}
			}
			return false;
		}

		CCapturedLog m_Log;
		CDefinitionRecorder* m_System = nullptr;
	};
}

TEST_F(SoundDefinitionTest, GameFileGivesIndexesInFileOrder)
{
	std::ifstream in(std::string(TALVORA_DATA_DIR) + "/interface/sound.sfx", std::ios::binary);
	// The extra parentheses keep this from being parsed as a function declaration.
	const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
	const std::int32_t first = CSoundSystem::GetNextSoundIndex();
	CSoundDefinition::LoadSounds(*ScriptReaderOver(text, false));
	const char* names[] = {"click", "invalid", "coins", "idea", "recruitment", "diplomatic_notified", "diplomatic_accept",
		"dominance_win", "dominance_lose", "cannon", "swords", "march", "check", "uncheck", "over", "building", "alert", "valid"};
	// Stops the test on a wrong count, since the loop below indexes m_Loads by the position of the
	// name.
	ASSERT_EQ(m_System->m_Loads.size(), std::size(names));
	for (std::size_t i = 0; i < std::size(names); ++i)
	{
		const auto index = first + static_cast<std::int32_t>(i);
		EXPECT_EQ(m_System->GetSoundIndex(names[i], false), index) << names[i];
		EXPECT_EQ(m_System->m_Loads[i].m_Index, index) << names[i];
		EXPECT_EQ(m_System->m_Loads[i].m_File, std::string(names[i]) + ".wav");
	}
	EXPECT_EQ(m_System->m_Loads[0].m_MultiVoice, 0);
	EXPECT_EQ(m_System->m_Loads[1].m_MultiVoice, 1);
	// This is the eighth name, so it sits 7 past the first, and the lookup ignores case.
	EXPECT_EQ(m_System->GetSoundIndex("DOMINANCE_WIN", false), first + 7);
	EXPECT_EQ(m_Log.CountOn(LOG_VANTOR_ERROR), 0u);
}

TEST_F(SoundDefinitionTest, MalformedDefinitionIsDroppedAndTheNextTakesItsIndex)
{
	const std::int32_t first = CSoundSystem::GetNextSoundIndex();
	// Dropped definitions use up no index: "first", "third", "empty" and "last" get four indexes
	// in a row, while "broken", "strange" and "scalar" get none. Numbers follow the C prefixes, so
	// 010 is 8 and 0x2B11 is 11025. The voice type is matched with its case: "single" gives 0,
	// "Single" gives 1.
	CSoundDefinition::LoadSounds(*ScriptReaderOver(
		"first = { file = \"a.wav\" volume = 010 voicetype = Single }\n"
		"broken = { file = \"b.wav\" volume = loud }\n"
		"third = { file = \"c.wav\" voicetype = single pan = -2000 pitch = 0x2B11 }\n"
		"empty = { }\n"
		"strange = { file = \"d.wav\" colour = { r = 1 } }\n"
		"scalar = 5\n"
		"last = { file = \"e.wav\" }\n",
		false));
	ASSERT_EQ(m_System->m_Loads.size(), 4u);
	EXPECT_EQ(m_System->GetSoundIndex("FIRST", false), first);
	EXPECT_EQ(m_System->m_Loads[0].m_MultiVoice, 1);
	EXPECT_EQ(m_System->m_Volumes[0], std::make_pair(first, 8.0f));
	EXPECT_LT(m_System->GetSoundIndex("broken", false), 0);
	EXPECT_TRUE(Logged(LOG_VANTOR_ERROR, "Malformed"));
	EXPECT_EQ(m_System->GetSoundIndex("third", false), first + 1);
	EXPECT_EQ(m_System->m_Loads[1].m_MultiVoice, 0);
	// The whole list is compared, so a definition without a pan must make no SetPan call.
	EXPECT_EQ(m_System->m_Pans, (std::vector<std::pair<std::int32_t, std::int32_t>>{{first + 1, -2000}}));
	EXPECT_EQ(m_System->m_Frequencies, (std::vector<std::pair<std::int32_t, std::int32_t>>{{first + 1, 11025}}));
	EXPECT_EQ(m_System->GetSoundIndex("empty", false), first + 2);
	EXPECT_EQ(m_System->m_Loads[2].m_File, "");
	// A sound that gives no volume is reported with 100.
	EXPECT_TRUE(Logged(LOG_KERNEL_DEBUG, "Loaded sound  " + std::to_string(first + 3) + " 100"));
	EXPECT_LT(m_System->GetSoundIndex("strange", false), 0);
	EXPECT_TRUE(Logged(LOG_VANTOR_ERROR, "Unexpected"));
	EXPECT_LT(m_System->GetSoundIndex("scalar", false), 0);
	EXPECT_EQ(m_System->GetSoundIndex("last", false), first + 3);
}

TEST(MusicFileList, ReadsFolderAndFilesAndPassesOverOtherKeys)
{
	CCapturedLog log;
	CMusicFileList list;
	// The file inside the unknown block must not be picked up, or the list would hold three names.
	list.Read(*ScriptReaderOver("dir = \"music/\" file = \"a.mp3\" extra = { file = \"no.mp3\" } file = \"b.ogg\"", false));
	EXPECT_EQ(list.GetFolder(), "music/");
	EXPECT_EQ(list.GetFiles(), (std::vector<std::string>{"a.mp3", "b.ogg"}));
	EXPECT_EQ(log.CountOn(LOG_VANTOR_ERROR), 0u);
	list.Install();
	// Files count from 0, and the folder is put before the name as it stands.
	EXPECT_EQ(CMusicPlayer::GetMusicFile(1), "music/b.ogg");
	SetMusicPlayer(nullptr);
}
