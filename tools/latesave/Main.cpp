// Writes the late-game save of the stress world: its game played for twenty years with every country run by the
// computer, saved as "late.vrn" in the stress world's save folder in the build folder. The save benchmarks read it.
//
// make_late_save [years]

#include "StressGame.h"

#include "gamestate/GameState.h"
#include "gamestate/NullIdlerServices.h"
#include "gamestate/SaveGameFiles.h"
#include "network/GameInfo.h"
#include "network/Session.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
constexpr int DEFAULT_YEARS = 20;
constexpr const char* SAVE_NAME = "late";

void PlayYears(CGameState& game, CSession& session, int years)
{
	for (int year = 0; year < years; ++year)
	{
		CDate end = game.GetDate();
		end.AddMonths(12);
		while (game.GetDate() < end)
		{
			game.HourlyTick(game.GetChecksumList(), true);
			while (game.GetAIPassPosition() < 0 || !game.IsAIPassComplete())
				game.RunAIPass();
			session.Update();
		}
		std::printf("%s\n", game.GetDate().ToString().c_str());
		std::fflush(stdout);
	}
}
}

int main(int argc, char** argv)
{
	const int years = argc > 1 ? std::atoi(argv[1]) : DEFAULT_YEARS;
	if (years <= 0)
	{
		std::fprintf(stderr, "usage: make_late_save [years]\n");
		return 2;
	}
	try
	{
		const stress_world::CStressGame world(true);
		CSession session(CGameInfo("late", "", 0, "game", 0, BASIC_TYPE_LOCAL));
		CNullIdlerServices idler(&session);
		CGameState& game = *CGameState::GetInstance();
		game.SetIdler(&idler);
		game.StartAI();
		PlayYears(game, session, years);
		const std::filesystem::path folder = stress_world::StressFolder() / "save games";
		std::filesystem::create_directories(folder);
		const std::filesystem::path path = folder / (std::string(SAVE_NAME) + CSaveGameFiles::EXTENSION);
		// Written beside its place and moved there whole, so that a run cut short leaves no half save.
		const std::filesystem::path part = path.string() + ".part";
		{
			std::ofstream file(part, std::ios::binary);
			file << CSaveGameFiles::WriteText(game);
			if (!file.flush())
			{
				std::fprintf(stderr, "could not write %s\n", part.c_str());
				return 1;
			}
		}
		std::filesystem::rename(part, path);
		game.Reset();
		game.SetIdler(nullptr);
		std::printf("%s\n", path.c_str());
	}
	catch (const std::exception& e)
	{
		std::fprintf(stderr, "%s\n", e.what());
		return 1;
	}
	return 0;
}
