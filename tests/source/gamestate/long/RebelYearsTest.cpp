// Ten headless game years of the sample world under a mod that makes every land province restless: rebels rise,
// march and are beaten, the same on two runs, and a game saved halfway and loaded by a new run of the program
// plays on to the same end as the unbroken game.
#include "../../application/MountedFolder.h"
#include "../../application/SampleWorld.h"

#include "application/HeadlessGame.h"
#include "gamestate/GameState.h"
#include "gamestate/ProvinceHistory.h"
#include "gamestate/ProvinceHistoryEntry.h"
#include "map/Province.h"
#include "military/Unit.h"
#include "network/CommandRegistry.h"
#include "rules/DirectorySettings.h"
#include "rules/ModifierDatabase.h"
#include "rules/ModifierKey.h"
#include "rules/NamedModifier.h"
#include "rules/RebelFaction.h"
#include "script/IdRegistry.h"
#include "script/Keywords.h"
#include "script/TextDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
constexpr int DAYS = 10 * 365;
constexpr int SEED = 1700;
constexpr const char* MOD = "restless";
// Revolt risk the mod adds to every land province.
constexpr const char* EXTRA_RISK = "\tlocal_revolt_risk = 4\n";

std::filesystem::path UserFolder()
{
	return std::filesystem::path(std::getenv("XDG_DATA_HOME")) / "Kestrun" / "Probe";
}

std::string ReadWhole(const std::filesystem::path& path)
{
	std::ifstream file(path, std::ios::binary);
	return file ? std::string(std::istreambuf_iterator<char>(file), {}) : "missing";
}

void WriteWhole(const std::filesystem::path& path, const std::string& text)
{
	std::filesystem::create_directories(path.parent_path());
	std::ofstream(path, std::ios::binary) << text;
}

// The mod in the user folder, where players put theirs: the game's static modifiers with a land province's
// revolt risk raised.
void WriteRestlessMod()
{
	std::string modifiers = ReadWhole("common/static_modifiers.txt");
	const std::string land = "land_province = {\n";
	const std::size_t at = modifiers.find(land);
	ASSERT_NE(at, std::string::npos);
	modifiers.insert(at + land.size(), EXTRA_RISK);
	WriteWhole(UserFolder() / "mod" / (std::string(MOD) + ".mod"), "name = \"Restless provinces\"\nextend = common\n");
	WriteWhole(UserFolder() / "mod" / MOD / "common" / "static_modifiers.txt", modifiers);
}

// A start of the program with the mod: the sample world's databases and an empty game state.
void StartProgram()
{
	InitIds(0, 0);
	ASSERT_TRUE(CDirectorySettings::CreateInstance()->LoadMod(MOD));
	ASSERT_TRUE(LoadSampleWorld());
}

void EndProgram()
{
	UnloadSampleWorld();
	CDirectorySettings::DestroyInstance();
	ShutdownIds();
}

struct SPlayed
{
	std::vector<int32_t> checksums;
	std::string save;
	std::uint32_t factionsRaised = 0;
	std::size_t factionsLeft = 0;
	// Rebel armies on the march, or standing away from the province their rising began in.
	int marchedArmies = 0;
	// Provinces whose history records the rebels taking control of them, by siege.
	std::size_t takenProvinces = 0;
	// The revolt risk a land province has of its kind.
	CFixedPoint landRisk;
};

// The line where the two texts first part, with its number; empty when they are the same (a whole save is too
// long for a readable report).
std::string FirstDifference(const std::string& one, const std::string& other)
{
	if (one == other)
		return std::string();
	const std::size_t at = std::mismatch(one.begin(), one.end(), other.begin(), other.end()).first - one.begin();
	const std::size_t start = one.rfind('\n', at == 0 ? 0 : at - 1);
	const std::size_t from = start == std::string::npos ? 0 : start + 1;
	const auto lineOf = [from](const std::string& text) { return text.substr(from, text.find('\n', from) - from); };
	return "line " + std::to_string(std::count(one.begin(), one.begin() + static_cast<std::ptrdiff_t>(from), '\n') + 1) +
		": \"" + lineOf(one) + "\" against \"" + lineOf(other) + "\"";
}

int CountMarchedArmies(const CGameState& state)
{
	int marched = 0;
	for (const auto& faction : state.GetRebelFactions())
	{
		for (const CIdPair& id : faction->GetArmies())
		{
			const auto* army = dynamic_cast<const CUnit*>(FindObjectById(id));
			if (army != nullptr && (army->IsMoving() || army->GetLocation() != faction->GetProvince()))
				++marched;
		}
	}
	return marched;
}

std::size_t CountProvincesTakenByRebels(const CGameState& state)
{
	std::size_t taken = 0;
	for (const CProvince* province : state.GetProvinces())
	{
		if (province == nullptr)
			continue;
		bool rebels = false;
		for (const CHistoryEntry* block : province->GetHistory().GetChildren())
		{
			for (const CHistoryEntry* entry : block->GetChildren())
			{
				const auto* change = dynamic_cast<const CProvinceHistoryEntry*>(entry);
				rebels = rebels || (change != nullptr && change->GetType() == KEYWORD_CONTROLLER && change->GetTag().IsRebel());
			}
		}
		taken += rebels ? 1 : 0;
	}
	return taken;
}

// One run of the program: a new game from 1700.1.1 (or the save named) played for the days with the computer
// players off, saved under the name given.
SPlayed RunProgram(const std::string& load, int days, const std::string& save)
{
	StartProgram();
	CHeadlessGame::SSettings settings;
	settings.startDate = load.empty() ? CDate::FromString("1700.1.1") : CDate::InitNull();
	settings.load = load;
	settings.seeded = load.empty();
	settings.seed = SEED;
	settings.days = days;
	settings.save = save;
	// A loaded game builds its computer players anew, so only a game without their turns goes on identically.
	settings.ai = false;
	SPlayed played;
	{
		CHeadlessGame game;
		std::string error;
		EXPECT_TRUE(game.Run(settings, error)) << error;
		const CGameState& state = *CGameState::GetInstance();
		state.BuildChecksumList(played.checksums);
		played.factionsRaised = CRebelFaction::PeekNextRebelFactionId() - 1;
		played.factionsLeft = state.GetRebelFactions().size();
		played.marchedArmies = CountMarchedArmies(state);
		played.takenProvinces = CountProvincesTakenByRebels(state);
		played.landRisk = CModifierDatabase::GetInstance()->GetStaticModifier(STATIC_LAND_PROVINCE)->GetValue(
			MODIFIER_LOCAL_REVOLT_RISK);
	}
	played.save = ReadWhole(UserFolder() / "save games" / (save + ".vrn"));
	EndProgram();
	return played;
}
}

TEST(RebelYears, RebelsRiseMarchAndEndAlikeOnTwoRunsAndAcrossASaveHalfway)
{
	const CMountedFolder data(TALVORA_DATA_DIR);
	ASSERT_TRUE(data.IsStarted());
	WriteRestlessMod();

	const SPlayed unbroken = RunProgram("", DAYS, "unbroken");
	EXPECT_EQ(unbroken.landRisk, CFixedPoint(4)) << "the mod's revolt risk";
	EXPECT_GT(unbroken.factionsRaised, 0u);
	EXPECT_GT(unbroken.factionsRaised, unbroken.factionsLeft) << "factions ended and removed";
	EXPECT_GT(unbroken.takenProvinces, 0u) << "fortresses taken by siege";
	EXPECT_NE(unbroken.save.find("date=\"1710.1.1.7\""), std::string::npos);

	// The second run plays the first half again, saves it and goes on from the save in a new run of the program:
	// its end equal to the unbroken game's shows both that the game plays the same twice and that the save holds
	// everything.
	const SPlayed half = RunProgram("", DAYS / 2, "half");
	const SPlayed continued = RunProgram("half", DAYS - DAYS / 2, "continued");
	EXPECT_GT(half.marchedArmies + continued.marchedArmies, 0) << "rebel armies march";
	EXPECT_EQ(continued.checksums, unbroken.checksums);
	EXPECT_EQ(continued.factionsRaised, unbroken.factionsRaised);
	EXPECT_EQ(continued.factionsLeft, unbroken.factionsLeft);
	EXPECT_EQ(FirstDifference(continued.save, unbroken.save), "") << "the saves at the end";
}
