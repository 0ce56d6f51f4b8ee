/*
 * Checks the shared sound logic without audio: definitions, lookup by name, the short play forms
 * and the global system slot. CRecordingSoundSystem replaces the device calls by lists, so a test
 * calls a CSoundSystem function and then inspects what reached LoadSound, PlaySound or the
 * setters. Sound indexes come from a counter shared by the whole process, which is why tests take
 * the next index first and compare relative to it.
 */
#include "core/NullSoundSystem.h"
#include "core/SoundSystem.h"

#include "LogRecorder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace
{
	// A silent system that records what the definitions and plays ask of it.
	class CRecordingSoundSystem : public CNullSoundSystem
	{
	public:
		// Reports success, so that a definition goes on to its volume, frequency and pan.
		bool LoadSound(std::int32_t index, std::string file, int multiVoice) override
		{
			m_Loads.push_back({index, file, multiVoice});
			return true;
		}
		void PlaySound(std::int32_t index, int loop, std::int32_t volume, int) override { m_Plays.push_back({index, loop, volume}); }
		void SetSoundVolume(float percent, std::int32_t slot) override { m_Volumes.push_back({slot, percent}); }
		void SetFrequency(std::int32_t slot, std::int32_t hertz) override { m_Frequencies.push_back({slot, hertz}); }
		void SetPan(std::int32_t slot, std::int32_t pan) override { m_Pans.push_back({slot, pan}); }
		// Calls the CSoundSystem body directly, as do Play and PlayOneOf below, so that the shared
		// code runs instead of a silent version.
		void SetMasterVolumePercent(std::int32_t percent) override { CSoundSystem::SetMasterVolumePercent(percent); }
		using CNullSoundSystem::Play;
		// Overriding one Play would hide the other overloads; the using line above keeps calls
		// such as Play(3, 1) possible.
		void Play(std::int32_t index) override { CSoundSystem::Play(index); }
		void PlayOneOf(std::int32_t a, std::int32_t b, std::int32_t c) override { CSoundSystem::PlayOneOf(a, b, c); }
		bool IsPlaying(std::int32_t index) override { return index == m_Busy; }

		struct SLoad
		{
			std::int32_t m_Index;
			std::string m_File;
			int m_MultiVoice;
		};
		struct SPlay
		{
			std::int32_t m_Index;
			int m_Loop;
			std::int32_t m_Volume;
		};
		std::vector<SLoad> m_Loads;
		std::vector<SPlay> m_Plays;
		std::vector<std::pair<std::int32_t, float>> m_Volumes;
		std::vector<std::pair<std::int32_t, std::int32_t>> m_Frequencies;
		std::vector<std::pair<std::int32_t, std::int32_t>> m_Pans;
		// The one index reported as playing; the initial value matches no index the tests play.
		std::int32_t m_Busy = -100;
	};
}

TEST(SoundSystem, DefinitionsTakeIndexesInOrderAndAreFoundByNameInAnyCase)
{
	CLogRecorderGuard log;
	CRecordingSoundSystem system;
	// Earlier tests in the same process may have used up indexes, so no fixed number can be
	// expected.
	const std::int32_t first = CSoundSystem::GetNextSoundIndex();
	EXPECT_TRUE(system.AddSoundDefinition("drum", "sound/drum.wav", true, 80, -1, 0));
	EXPECT_TRUE(system.AddSoundDefinition("Horn", "sound/horn.wav", false, 100, 11025, -2000));
	EXPECT_EQ(CSoundSystem::GetNextSoundIndex(), first + 2);
	EXPECT_EQ(system.GetSoundIndex("DRUM", false), first);
	EXPECT_EQ(system.GetSoundIndex("horn", false), first + 1);
	ASSERT_EQ(system.m_Loads.size(), 2u);
	EXPECT_EQ(system.m_Loads[1].m_Index, first + 1);
	EXPECT_EQ(system.m_Loads[1].m_MultiVoice, 0);
	EXPECT_EQ(system.m_Volumes[0], std::make_pair(first, 80.0f));
	// Only the horn appears here and in the pans: a frequency of -1 and a pan of 0 cause no call
	// for the drum.
	EXPECT_EQ(system.m_Frequencies, (std::vector<std::pair<std::int32_t, std::int32_t>>{{first + 1, 11025}}));
	EXPECT_EQ(system.m_Pans, (std::vector<std::pair<std::int32_t, std::int32_t>>{{first + 1, -2000}}));
	// The number in the message is the next free index after this definition, not the sound's own,
	// followed by the volume.
	EXPECT_TRUE(log->Has(LOG_KERNEL_DEBUG, "Loaded sound sound/horn.wav " + std::to_string(first + 2) + " 100"));
}

TEST(SoundSystem, DuplicateNameKeepsTheFirstIndexButTakesItsOwn)
{
	CLogRecorderGuard log;
	CRecordingSoundSystem system;
	const std::int32_t first = CSoundSystem::GetNextSoundIndex();
	system.AddSoundDefinition("bell", "sound/a.wav", true, 100, -1, 0);
	system.AddSoundDefinition("BELL", "sound/b.wav", true, 100, -1, 0);
	// The name stays with the first definition, yet the second is still loaded and uses up an
	// index of its own.
	EXPECT_EQ(system.GetSoundIndex("bell", false), first);
	EXPECT_EQ(system.m_Loads[1].m_Index, first + 1);
	EXPECT_EQ(CSoundSystem::GetNextSoundIndex(), first + 2);
	EXPECT_TRUE(log->Has(LOG_VANTOR_ERROR, "Duplicate sound: BELL"));
}

TEST(SoundSystem, DefinitionsPastTheLimitAreRefused)
{
	// Runs in a child process, because filling the shared table would leave no indexes for other
	// tests. The checks inside cannot report to this process, so they are combined into the exit
	// code, with 0 for success.
	EXPECT_EXIT(
		{
			CLogRecorderGuard log;
			CRecordingSoundSystem system;
			while (CSoundSystem::GetNextSoundIndex() < CSoundSystem::MAX_SOUNDS)
			{
				// Each name contains its index, so no definition is a duplicate; the longest,
				// s255, fits easily.
				char name[16];
				std::snprintf(name, sizeof(name), "s%d", CSoundSystem::GetNextSoundIndex());
				system.AddSoundDefinition(name, "f.wav", true, 100, -1, 0);
			}
			const bool refused = !system.AddSoundDefinition("extra", "extra.wav", true, 100, -1, 0);
			const bool logged = log->Has(LOG_VANTOR_ERROR, "Too many sound definitions: extra refused, at most 256 sounds can be defined");
			const bool unnamed = system.GetSoundIndex("extra", false) < 0;
			const bool notLoaded = system.m_Loads.back().m_File == "f.wav";
			std::exit(refused && logged && unnamed && notLoaded && CSoundSystem::GetNextSoundIndex() == 256 ? 0 : 1);
		},
		testing::ExitedWithCode(0), "");
}

TEST(SoundSystem, UnknownNameIsLoggedAndPlaysNothing)
{
	CLogRecorderGuard log;
	CRecordingSoundSystem system;
	// With false as second argument a failed lookup stays quiet, as the empty log shows;
	// PlayByName below does log it.
	EXPECT_LT(system.GetSoundIndex("never_defined", false), 0);
	EXPECT_TRUE(log->m_Lines.empty());
	system.PlayByName("never_defined");
	EXPECT_TRUE(log->Has(LOG_VANTOR_ERROR, "Sound never_defined not found."));
	// The negative index is still passed on to PlaySound, so the recorder sees one play.
	ASSERT_EQ(system.m_Plays.size(), 1u);
	EXPECT_LT(system.m_Plays[0].m_Index, 0);
}

TEST(SoundSystem, ShortPlayFormsUseThePlayVolumeAndSkipBusySounds)
{
	CLogRecorderGuard log;
	CRecordingSoundSystem system;
	// The volume set here is what Play(3, 1) must hand on, as it takes none itself.
	system.SetMasterVolumePercent(7000);
	system.Play(3, 1);
	system.m_Busy = 4;
	// Sound 4 is reported as playing and is skipped, so the second recorded play is sound 5.
	system.PlayIfIdle(4);
	system.PlayIfIdle(5);
	ASSERT_EQ(system.m_Plays.size(), 2u);
	EXPECT_EQ(system.m_Plays[0].m_Index, 3);
	EXPECT_EQ(system.m_Plays[0].m_Loop, 1);
	EXPECT_EQ(system.m_Plays[0].m_Volume, 7000);
	EXPECT_EQ(system.m_Plays[1].m_Index, 5);
	// The choice is random, so the loop checks the range of many plays and not a particular order.
	for (int i = 0; i < 30; ++i)
	{
		system.PlayOneOf(10, 11, 12);
	}
	// Starts at 2 to leave out the two plays checked above.
	for (std::size_t i = 2; i < system.m_Plays.size(); ++i)
	{
		EXPECT_GE(system.m_Plays[i].m_Index, 10);
		EXPECT_LE(system.m_Plays[i].m_Index, 12);
	}
}

TEST(SoundSystem, SilentSystemIsInstalledOnFirstUse)
{
	// Empties the slot, which makes GetSoundSystem install a CNullSoundSystem.
	SetSoundSystem(nullptr);
	CSoundSystem* system = GetSoundSystem();
	ASSERT_NE(dynamic_cast<CNullSoundSystem*>(system), nullptr);
	EXPECT_EQ(system->GetPlayVolume(), 10000);
	EXPECT_TRUE(system->IsEnabled());
	EXPECT_FALSE(system->IsPlaying(0));
	system->SetEnabled(false);
	EXPECT_FALSE(system->IsEnabled());
	auto* replacement = new CRecordingSoundSystem;
	SetSoundSystem(replacement);
	EXPECT_EQ(GetSoundSystem(), replacement);
	// Takes the recorder out of the slot again, so later tests do not meet it.
	SetSoundSystem(nullptr);
}
