/*
 * Reads the words of a headless run and plays the game in a local session without frames. Run goes
 * through Start, then PlayDay until the end condition or a stop request, then the final save. A
 * new game's set-up, the seat and the daily tick are posted as commands and run in the session's
 * Update, so a step that relies on their result has to come after an Update. The object registers
 * itself as the game state's idler, and its destructor takes that back.
 */
#include "application/HeadlessGame.h"

#include "application/CommandLine.h"
#include "application/GameDatabases.h"
#include "application/GamePreparation.h"
#include "application/SessionSetup.h"
#include "core/InterfaceClock.h"
#include "core/Log.h"
#include "core/StopRequest.h"
#include "country/CountryDatabase.h"
#include "diplomacy/DiplomaticRequests.h"
#include "gamestate/AddPlayerCommand.h"
#include "gamestate/ClearAllControllersCommand.h"
#include "gamestate/DailyTickCommand.h"
#include "gamestate/GameState.h"
#include "gamestate/PlayerInfo.h"
#include "gamestate/SaveGameFiles.h"
#include "gamestate/SetControllerCommand.h"
#include "gamestate/SetHistoricalDateCommand.h"
#include "gamestate/SetRandomCommand.h"
#include "gamestate/StartGameCommand.h"
#include "network/GameInfo.h"
#include "network/Server.h"
#include "network/Session.h"
#include "rules/Defines.h"
#include "rules/Settings.h"

#include <algorithm>
#include <charconv>

namespace
{
// The words that ask for a headless game.
const char* const HEADLESS_WORDS[] = {"start=", "load=", "days=", "until="};
// The most days one run plays: far beyond any game's end.
constexpr int MAX_DAYS = 365 * 10000;
// How many times a day's end runs the commands that the commands before posted: events firing each other without
// end give up there.
constexpr int MAX_COMMAND_ROUNDS = 64;

// A date of the calendar as year.month.day: false for anything else.
bool ReadDate(const std::string& text, CDate& date)
{
	// Exactly two dots are required before the calendar check, so "1900.1" is refused whatever
	// that check accepts.
	if (std::count(text.begin(), text.end(), '.') != 2 || !CDate::IsValidText(text))
		return false;
	date = CDate::FromString(text);
	return true;
}

bool ReadNumber(const std::string& text, int& number)
{
	// The whole text must be read: "12x" stops before the x and is refused, as are "+5" and a
	// number too large for an int.
	const auto [next, result] = std::from_chars(text.data(), text.data() + text.size(), number);
	return result == std::errc() && next == text.data() + text.size() && !text.empty();
}
}

bool CHeadlessGame::IsAsked(const CCommandLine& commandLine)
{
	// A word whose value reads as empty counts as not given.
	for (const char* word : HEADLESS_WORDS)
	{
		if (!commandLine.GetValue(word).empty())
			return true;
	}
	return false;
}

bool CHeadlessGame::ReadSettings(const CCommandLine& commandLine, SSettings& settings, std::string& error)
{
	const std::string start = commandLine.GetValue("start=");
	const std::string until = commandLine.GetValue("until=");
	const std::string days = commandLine.GetValue("days=");
	const std::string seed = commandLine.GetValue("seed=");
	settings.load = commandLine.GetValue("load=");
	settings.country = commandLine.GetValue("country=");
	if (!commandLine.GetValue("save=").empty())
		settings.save = commandLine.GetValue("save=");
	// The chain stops at the first wrong value, so one error is reported and the values after it
	// stay unread. The clash of start= and load= is thus found only once the start date itself is
	// well formed.
	if (!start.empty() && !ReadDate(start, settings.startDate))
		error = "start=" + start + " is no date of the form year.month.day";
	else if (!start.empty() && !settings.load.empty())
		error = "start= and load= both set a game up: give one of them";
	else if (!until.empty() && !ReadDate(until, settings.until))
		error = "until=" + until + " is no date of the form year.month.day";
	else if (!days.empty() && (!ReadNumber(days, settings.days) || settings.days < 0 || settings.days > MAX_DAYS))
		error = "days=" + days + " is no number of days from 0 to " + std::to_string(MAX_DAYS);
	else if (!seed.empty() && !ReadNumber(seed, settings.seed))
		error = "seed=" + seed + " is no whole number";
	// This follows whether the word was given, not its value, so "seed=0" is a fixed seed and not
	// a draw from the clock.
	settings.seeded = !seed.empty();
	const std::string ai = commandLine.GetValue("ai=");
	if (error.empty() && !ai.empty() && ai != "on" && ai != "off")
		error = "ai=" + ai + " is neither on nor off";
	settings.ai = ai != "off";
	if (!error.empty())
		return false;
	// The paths are made only to have a bad save name refused now, before any day is played; the
	// path itself is dropped.
	std::string path;
	if (!settings.load.empty() && !CSaveGameFiles::MakePath(settings.load, path, error))
		return false;
	return CSaveGameFiles::MakePath(settings.save, path, error);
}

CHeadlessGame::CHeadlessGame()
	: m_Session(CSessionSetup("headless", CGameInfo("headless", "", 0, "game", 0, BASIC_TYPE_LOCAL), BASIC_TYPE_LOCAL).MakeSession())
{
}

CHeadlessGame::~CHeadlessGame()
{
	// The state may never have been created, or may serve another idler by now; only this object's
	// own registration is taken back.
	CGameState* state = CGameState::GetInstanceIfCreated();
	if (state != nullptr && state->GetIdler() == this)
	{
		state->SetGameRunning(false);
		state->SetIdler(nullptr);
	}
}

bool CHeadlessGame::Run(const SSettings& settings, std::string& error)
{
	if (!Start(settings, error))
		return false;
	CGameState* state = CGameState::GetInstance();
	const CDate start = state->GetDate();
	// The end is tested before the first day, so the default of 0 days without an end date saves
	// the game just as it was set up.
	while (!IsFinished(settings) && !CStopRequest::IsRaised())
		PlayDay();
	if (!CSaveGameFiles::Save(settings.save, m_SavePath, error))
		return false;
	CLog("headlessgame", __LINE__, LOG_GAME) << "Played " << m_DaysPlayed << " days from " << start.ToString() << " to "
											 << state->GetDate().ToString() << ", saved as " << m_SavePath << std::endl;
	return true;
}

bool CHeadlessGame::Start(const SSettings& settings, std::string& error)
{
	// The idler is registered before SetUp, so that the set-up commands already run under it.
	CGameState::GetInstance()->SetIdler(this);
	m_AI = settings.ai;
	return SetUp(settings, error);
}

void CHeadlessGame::PlayUntil(const CDate& date)
{
	// A date already reached plays nothing, so calls with rising dates carry on where the last one
	// ended.
	while (CGameState::GetInstance()->GetDate() < date && !CStopRequest::IsRaised())
		PlayDay();
}

bool CHeadlessGame::SetUpGame(CSession& session, const SSettings& settings, std::string& error)
{
	CGameState* state = CGameState::GetInstance();
	if (!settings.load.empty())
		return state->LoadSaveGameFromFile(settings.load, error);
	const CDate date = settings.startDate == CDate::InitNull() ? NBase::START_DATE : settings.startDate;
	session.PostCommand(new CSetHistoricalDateCommand(date));
	const int32_t seed = settings.seeded ? settings.seed : CInterfaceClock::GetClockSeed();
	session.PostCommand(new CSetRandomCommand(seed, 0));
	session.Update();
	state->SetStartDate(date);
	return true;
}

bool CHeadlessGame::SeatPlayer(CSession& session, const std::string& playerName, const std::string& country, std::string& error)
{
	const int32_t machine = session.GetOwnMachineId();
	const std::string name = CPlayerInfo::MakeValidName(playerName);
	session.PostCommand(new CAddPlayerCommand(name, machine, true));
	if (!country.empty() && country != "---")
	{
		const CCountryTag tag = CountryDatabase::GetInstance()->FindTag(country);
		// The rebels have a tag that can be found like a country's, but no player may lead them.
		if (!tag.IsValid() || tag.IsRebel())
		{
			error = "country=" + country + " names no country of the game";
			return false;
		}
		// Posted behind the player's own command, so that one Update first adds the player and
		// then hands over the country.
		session.PostCommand(new CSetControllerCommand(tag, CCountryTag(), machine));
	}
	session.Update();
	CLog("headlessgame", __LINE__, LOG_GAME) << "Seated " << name << " at " << (country.empty() ? "---" : country)
											 << " with the state checksum " << CSaveGameFiles::GetStateChecksumText() << std::endl;
	return true;
}

bool CHeadlessGame::SetUp(const SSettings& settings, std::string& error)
{
	if (!SetUpGame(*m_Session, settings, error))
		return false;
	// Every country is the computer's, but the one a player leads.
	m_Session->PostCommand(new CClearAllControllersCommand());
	// The seat comes after the clearing in the queue; the other way round, the clearing would take
	// the country away again. An empty country seats nobody, while "---" seats an observer.
	if (!settings.country.empty() && !SeatPlayer(*m_Session, settings.player, settings.country, error))
		return false;
	m_Session->PostCommand(new CStartGameCommand());
	m_Session->Update();
	return true;
}

void CHeadlessGame::StartGame()
{
	PrepareGameForPlay();
}

void CHeadlessGame::ResetGame(bool dropPlayers, bool resetDate)
{
	ReloadHistory(dropPlayers, resetDate);
}

bool CHeadlessGame::OnNewMonth()
{
	CGameState* state = CGameState::GetInstance();
	// Only the flag is set here: PlayDay writes the save after the day's computer turns and posted
	// commands have run.
	if (!state->IsTutorial() && CSaveGameFiles::IsAutosaveDue(CSettings::GetInstance()->GetAutosave(), state->GetDate()))
		m_AutosaveRequested = true;
	return true;
}

void CHeadlessGame::PlayDay()
{
	CGameState* state = CGameState::GetInstance();
	m_Session->PostCommand(new CDailyTickCommand(state->GetChecksumList(), true));
	m_Session->Update();
	// The states with a window do this in every frame; without frames it is done once a day.
	NDiplomaticRequests::AnswerLocalPlayer();
	// Without frames, every computer player runs its day's turn here, a share at a time as between frames.
	while (m_AI && (state->GetAIPassPosition() < 0 || !state->IsAIPassComplete()))
		state->RunAIPass();
	// The choices the day's events and decisions posted run before the day ends, and the choices those post in
	// turn, so that a game saved now goes on as the unbroken game does.
	for (int round = 0; round < MAX_COMMAND_ROUNDS; ++round)
	{
		// A day whose commands post nothing further ends after one round. Each generation of
		// follow-up commands costs one more: a choice that posts a second, which posts a third,
		// takes three.
		m_Session->Update();
		if (!m_Session->GetNode()->HasWaitingCommands())
			break;
	}
	++m_DaysPlayed;
	if (m_AutosaveRequested)
		WriteAutosave();
}

bool CHeadlessGame::IsFinished(const SSettings& settings) const
{
	// An end date takes precedence over the number of days. The days are counted from this
	// object's creation, so days played earlier through PlayUntil count towards the number too.
	if (settings.until != CDate::InitNull())
		return CGameState::GetInstance()->GetDate() >= settings.until;
	return m_DaysPlayed >= settings.days;
}

void CHeadlessGame::WriteAutosave()
{
	// Cleared before the attempt: a failed autosave is logged and not tried again the next day,
	// and the game plays on.
	m_AutosaveRequested = false;
	std::string error;
	if (!CSaveGameFiles::Autosave(error))
		CLog("headlessgame", __LINE__, LOG_ERROR) << error << std::endl;
}
