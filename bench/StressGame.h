// The stress world of the benchmarks that play or save a game: its map (about 2,000 provinces) from the map
// generator, its 150 countries and their brigades from tools/make_countries.py, its history (the land of each
// country and an army in its capital) from tools/make_history.py, the rest of the data from the sample world, loaded
// as start-up loads it with a new game on it.
#pragma once

#include "MapGenerator.h"
#include "application/GameDatabases.h"
#include "application/GamePreparation.h"
#include "core/SynchedRandom.h"
#include "core/VirtualFileSystem.h"
#include "gamestate/GameState.h"
#include "map/Province.h"
#include "map/ProvinceTemplate.h"
#include "rules/Defines.h"
#include "rules/Settings.h"
#include "script/IdRegistry.h"
#include "script/LocalisationFiles.h"
#include "script/TextDatabase.h"

#include <physfs.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace stress_world
{
constexpr int STRESS_COUNTRIES = 150;

// The stress world's folder in the build folder, written the first time.
inline std::filesystem::path StressFolder()
{
	const std::filesystem::path folder = std::filesystem::path(TALVORA_BINARY_DIR) / "generated" / "stress-game";
	if (!std::filesystem::exists(folder / "map" / "city_connections.txt"))
		GenerateWorldMap(SMapSettings::Stress(), folder.string());
	if (!std::filesystem::exists(folder / "common" / "brigades"))
	{
		const std::string command = "python3 '" TALVORA_SOURCE_DIR "/tools/make_countries.py' --stress " +
			std::to_string(STRESS_COUNTRIES) + " '" + folder.string() + "' > /dev/null";
		if (std::system(command.c_str()) != 0)
			throw std::runtime_error("the stress world's countries could not be written");
	}
	if (!std::filesystem::exists(folder / "history" / "oob"))
	{
		const std::string command =
			"python3 '" TALVORA_SOURCE_DIR "/tools/make_history.py' --stress '" + folder.string() + "' > /dev/null";
		if (std::system(command.c_str()) != 0)
			throw std::runtime_error("the stress world's history could not be written");
	}
	return folder;
}

// The stress world with a new game on it. A game to be played also gets ids of its own, a seeded synchronised
// stream, its past from the history, its starting armies and its first month's figures, as a new game starts.
class CStressGame
{
public:
	explicit CStressGame(bool played)
		: m_Played(played)
	{
		const std::string stress = StressFolder().string();
		std::filesystem::current_path(TALVORA_SOURCE_DIR "/data");
		const char* folders[] = {stress.c_str()};
		CVirtualFileSystem::Init(nullptr, nullptr);
		CVirtualFileSystem::Mount(folders, 1, nullptr, true, true);
		if (m_Played)
			InitIds(0, 1);
		CSettings::GetInstance()->GetGui().SetLanguage(1);
		LoadTextDatabase("localisation", "", 0, 1);
		LoadDefines();
		LoadGameDatabases();
		InitGameState();
		if (!m_Played)
			return;
		SetSynchedRandomSeed(1805);
		ReseedSynchedRandom();
		PrepareGameForPlay();
	}
	~CStressGame()
	{
		CGameState::DestroyInstance();
		DestroyGameDatabases();
		SetTextDatabase(nullptr);
		if (m_Played)
			ShutdownIds();
		PHYSFS_deinit();
		std::filesystem::current_path(m_Previous);
	}
	CStressGame(const CStressGame&) = delete;
	CStressGame& operator=(const CStressGame&) = delete;

private:
	bool m_Played;
	std::filesystem::path m_Previous = std::filesystem::current_path();
};
}
