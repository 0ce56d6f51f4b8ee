// A game played without a window: set up from a start date or a saved game, every country run by the
// computer, played day by day through the daily-tick command of a local session, and saved at the end.
#pragma once

#include "core/Date.h"
#include "gamestate/IdlerServices.h"

#include <cstdint>
#include <memory>
#include <string>

class CCommandLine;

class CHeadlessGame : public CIdlerServices
{
public:
	// The save written at the end when the command line names none.
	static constexpr const char* DEFAULT_SAVE = "headless";

	// What the command line asks of a headless game.
	struct SSettings
	{
		// Set up from a start date (the first start date when null), or from the named save when not empty.
		CDate startDate = CDate::InitNull();
		std::string load;
		// Play this many days, or up to the date (when not null).
		int days = 0;
		CDate until = CDate::InitNull();
		std::string save = DEFAULT_SAVE;
		// The random seed of a new game; from the clock when none is given.
		bool seeded = false;
		int32_t seed = 0;
		// "ai=off": the computer players' daily turns are left out.
		bool ai = true;
		// "country=": the country a player of this machine leads, named so; empty: the computer leads every country.
		std::string country;
		std::string player = "Talvora";
	};

	// Whether the command line asks for a headless game ("start=", "load=", "days=" or "until="); false
	// with the reason in error when a word's value is wrong.
	static bool IsAsked(const CCommandLine& commandLine);
	static bool ReadSettings(const CCommandLine& commandLine, SSettings& settings, std::string& error);

	// The game set up in the session from the start date and seed of the settings, or from their save; false with
	// the reason in error. The players and the start are the caller's.
	static bool SetUpGame(CSession& session, const SSettings& settings, std::string& error);
	// A player of this machine joins the game under the name, leading the country of that tag ("---" or empty: an
	// observer), and the state checksum is logged with the seat; false with the reason in error.
	static bool SeatPlayer(CSession& session, const std::string& playerName, const std::string& country, std::string& error);

	CHeadlessGame();
	~CHeadlessGame() override;

	// Sets the game up, plays it and saves it; false with the reason in error. An interrupt or terminate
	// request ends the play early, and the game is saved as it stands.
	bool Run(const SSettings& settings, std::string& error);
	// The steps of a run, for a game played in stages: the game set up from a start date or a save (false with the
	// reason in error), then played day by day up to a date, as often as asked, with the computer players' turns
	// as the settings said. An interrupt or terminate request ends the play early.
	bool Start(const SSettings& settings, std::string& error);
	void PlayUntil(const CDate& date);
	// The days played and the path of the save written.
	int GetDaysPlayed() const { return m_DaysPlayed; }
	const std::string& GetSavePath() const { return m_SavePath; }

	CSession* GetSession() const override { return m_Session.get(); }
	// The game runs from the start.
	void StartGame() override;
	void RequestAutosave(bool start) override { m_AutosaveRequested = start; }
	// A new start date: the game is reset for a new game (there is no history to play up to the date yet).
	void ResetGame(bool dropPlayers, bool resetDate) override;
	// By the player's autosave setting, a new month asks for an autosave.
	bool OnNewMonth() override;

private:
	bool SetUp(const SSettings& settings, std::string& error);
	// Plays one day through a daily tick that repeats its hours until the next day begins, and writes the
	// autosave the day asked for.
	void PlayDay();
	bool IsFinished(const SSettings& settings) const;
	void WriteAutosave();

	std::unique_ptr<CSession> m_Session;
	bool m_AI = true;
	int m_DaysPlayed = 0;
	bool m_AutosaveRequested = false;
	std::string m_SavePath;
};
