// The game state's test machinery: idler services that record what the game asked of them, and a fixture
// whose game runs in a single-play session with the game's commands registered.
#pragma once

#include "core/Date.h"
#include "core/SynchedRandom.h"
#include "gamestate/GameCommands.h"
#include "gamestate/GameState.h"
#include "gamestate/MessageIcon.h"
#include "gamestate/MessageType.h"
#include "gamestate/NullIdlerServices.h"
#include "map/Province.h"
#include "network/Command.h"
#include "network/CommandRegistry.h"
#include "network/GameInfo.h"
#include "network/Session.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CRecordingIdler : public CNullIdlerServices
{
public:
	using CNullIdlerServices::CNullIdlerServices;

	void OnNewDay() override { ++newDays; }
	bool OnNewMonth() override
	{
		++newMonths;
		return true;
	}
	bool OnNewYear() override
	{
		++newYears;
		return true;
	}
	void AddInfoPopup(const std::string& title, const std::string&) override { popups.push_back(title); }
	void AddMessagePopup(const CMessageValue& message, const CMessageAction&) override
	{
		messagePopups.push_back(message.GetType()->GetName());
	}
	void AddMessageIcon(std::unique_ptr<CMessageIcon> icon) override { icons.push_back(std::move(icon)); }
	bool AddLogMessage(const CMessageValue& message) override
	{
		logEntries.push_back(message.Clone());
		return true;
	}
	void ShowMessageMapText(const CProvince& province, const std::string& text) override
	{
		mapTexts.emplace_back(province.GetId(), text);
	}
	void ShowCombatMapText(const CProvince& province, int slot, const std::string& text) override
	{
		combatTexts.push_back(std::to_string(province.GetId()) + "/" + std::to_string(slot) + ": " + text);
	}
	void CenterMapOn(const CProvince& province) override { centred.push_back(province.GetId()); }
	void GotoUnit(CId& unit) override { unitsShown.push_back(&unit); }
	bool IsMultiplayer() const override { return multiplayer; }
	bool IsPaused() const override { return paused; }
	void OnMultiplayerPause(const SPauseRequest& request) override
	{
		pauses.push_back(request.playerName);
		pausesRun.push_back(request);
	}
	void RequestMultiplayerPause(bool pause, SPauseRequest::ECause cause, const std::string& subject) override
	{
		++pauseRequests;
		pausesAskedFor.push_back({std::string(), pause, cause, subject});
	}
	void DecreaseGameSpeed() override { ++slowDowns; }
	void StartGame() override { ++starts; }
	void RequestAutosave(bool start) override { autosaveRequests.push_back(start); }
	void ResetGame(bool dropPlayers, bool resetDate) override { gameResets.emplace_back(dropPlayers, resetDate); }
	void ResetGameSetup(bool clear) override { setupResets.push_back(clear); }
	void OnPlayerAdded(const CPlayerInfo& player) override { playerNews.push_back("added " + player.GetName()); }
	void OnPlayerRemoved(const CPlayerInfo& player) override { playerNews.push_back("removed " + player.GetName()); }
	void OnPlayerCountryChanged(const CPlayerInfo& player) override
	{
		playerNews.push_back(player.GetName() + " leads " + player.GetTag().GetText());
	}
	bool IsFrontEnd() const override { return frontEnd; }
	void RefreshMapModes(int provinceColourMode, int secondaryColourMode) override
	{
		mapModeRefreshes.emplace_back(provinceColourMode, secondaryColourMode);
	}

	int newDays = 0;
	int newMonths = 0;
	int newYears = 0;
	std::vector<std::string> popups;
	// Messages: the types of their popups, their icons and log entries, the map texts by province.
	std::vector<std::string> messagePopups;
	std::vector<std::unique_ptr<CMessageIcon>> icons;
	std::vector<std::unique_ptr<CMessageValue>> logEntries;
	std::vector<std::pair<int, std::string>> mapTexts;
	// "province/slot: text" of the battles' floating texts.
	std::vector<std::string> combatTexts;
	std::vector<int> centred;
	std::vector<CId*> unitsShown;
	bool multiplayer = false;
	bool paused = false;
	// The names of the pause commands run on this machine.
	std::vector<std::string> pauses;
	int pauseRequests = 0;
	// The requests made of every machine: a pause or a lift, its cause and the player it is for.
	std::vector<SPauseRequest> pausesAskedFor;
	// The pause commands run on this machine, as they came.
	std::vector<SPauseRequest> pausesRun;
	int slowDowns = 0;
	int starts = 0;
	std::vector<bool> autosaveRequests;
	std::vector<std::pair<bool, bool>> gameResets;
	std::vector<bool> setupResets;
	std::vector<std::string> playerNews;
	bool frontEnd = false;
	std::vector<std::pair<int, int>> mapModeRefreshes;
};

// A fresh game state whose idler is a recording one over a single-play session (machine 1); the random
// stream starts from seed 0.
class CGameStateTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		CommandRegistryDeleteAll();
		RegisterGameCommands();
		SetSynchedRandomSeed(0);
		ReseedSynchedRandom();
		m_State = CGameState::GetInstance();
		m_State->SetIdler(&m_Idler);
	}
	void TearDown() override
	{
		CGameState::DestroyInstance();
		CommandRegistryDeleteAll();
	}

	// Runs the commands posted so far.
	void RunCommands() { m_Session.Update(); }

	CSession m_Session{CGameInfo("single", "", 0, "game", 0, BASIC_TYPE_LOCAL)};
	CRecordingIdler m_Idler{&m_Session};
	CGameState* m_State = nullptr;
};

// A command made for a case, the machine that sends it, and whether the host lets that machine run it.
struct SSenderCase
{
	const char* what;
	std::function<CCommand*()> make;
	int32_t sender;
	bool allowed;
};

inline void ExpectAllowedSenders(std::initializer_list<SSenderCase> cases)
{
	for (const SSenderCase& c : cases)
	{
		std::unique_ptr<CCommand> command(c.make());
		EXPECT_EQ(command->IsAllowedFrom(c.sender), c.allowed) << c.what;
	}
}
