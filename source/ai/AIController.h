// The computer player of one country: created when the computer takes the country over, updated once a game day
// on a worker thread, shut down when it hands the country back or the game ends. It owns the country's King, keeps
// the King's money in step with the treasury, takes and repays loans, assigns leaders and takes ideas; it numbers
// the country's agents and plans, draws their random numbers from a generator of its own and keeps the commands
// they post until the main thread sends them.
#pragma once

#include "core/IdPair.h"
#include "core/MersenneTwister.h"
#include "country/CountryTag.h"

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class CAIAgent;
class CAIKing;
class CCommand;
class CCountry;
class CSession;

class CAIController
{
public:
	// Makes the country's King; Start activates it once the country knows its controller.
	explicit CAIController(const CCountryTag& country);
	~CAIController();
	CAIController(const CAIController&) = delete;
	CAIController& operator=(const CAIController&) = delete;

	const CCountryTag& GetCountryTag() const { return m_Country; }

	// Gives the King its number and activates it, which builds the rest of the tree. Main thread.
	void Start();
	// The day's thinking for the country, on a worker thread: it reads the game and decides what to post.
	void Update();
	// Stops the plans; the game state then frees the controller.
	void Shutdown();
	// The root of the country's tree of agents and plans, which the controller owns.
	CAIAgent* GetKing() const { return m_King.get(); }
	// The King as the King, when it is one (tests may install another root).
	CAIKing* GetCountryKing() const;
	void SetKing(std::unique_ptr<CAIAgent> king);

	// The next number for an agent or plan of the country.
	int NextObjectId() { return ++m_LastObjectId; }
	// The next draw of the controller's own generator, seeded from the game's seed, the country and the date the
	// controller was made; the synchronised stream is never touched.
	int Random() { return m_Random.Next(); }
	// A draw from 0 to count - 1.
	int RandomBelow(int count);
	void AddToOutbox(CCommand* command);
	size_t GetOutboxSize() const { return m_Outbox.size(); }
	const std::vector<std::unique_ptr<CCommand>>& GetOutbox() const { return m_Outbox; }
	// The types of the posted commands the session refused, in order.
	const std::vector<int>& GetRefusedCommands() const { return m_RefusedCommands; }
	// Ids for units the computer creates, handed out on the main thread in controller order when the outbox is
	// posted, so that the ids never depend on which worker ran first. False when none is left for this pass.
	bool TakeUnitId(CIdPair& id);
	// Tops the pool up, with one more id for every one asked for in vain since the last top-up. Main thread.
	void RefillUnitIds();
	// The country's answers to the diplomatic requests waiting in its list, on the main thread in the players'
	// order: the chances are drawn from the controller's generator and the answers wait in the outbox. A country
	// without land, and the rebels, leave them waiting.
	void AnswerDiplomaticRequests();
	// Gives the new units and loans of the outbox their ids (main thread, controller order); PostOutbox does it too.
	void AssignOutboxIds();
	// Posts the kept commands in the order they came, on the main thread.
	void PostOutbox(CSession& session);
	// Posts one command at once, past the outbox: on the main thread only, as the game runs a command (the answer
	// to what that command did). A refusal is kept as in PostOutbox.
	void PostNow(CSession& session, CCommand* command);

	// The day's chores, each a step of Update.
	void RefreshAIDestinations(CCountry& country);
	void ManageMoney(CCountry& country);
	void AssignLeaders(CCountry& country);
	void ChooseIdea(CCountry& country);
	// The day of the month (from 0) on which the country of the index does its monthly chores.
	static bool IsPlanningDay(int day, int daysInMonth, int index);

	// The console's "yesmen" switch: the computer accepts every request of the player's country, in a game with no
	// other machine only. Returns the line the console prints.
	static std::string ToggleYesMen();
	static bool IsYesMen() { return s_YesMen; }
	static void SetYesMen(bool on) { s_YesMen = on; }

private:
	CCountryTag m_Country;
	std::unique_ptr<CAIAgent> m_King;
	std::vector<int> m_RefusedCommands;
	int m_LastObjectId = 0;
	CMersenneTwister m_Random;
	std::vector<std::unique_ptr<CCommand>> m_Outbox;
	std::vector<CIdPair> m_UnitIds;
	int m_UnitIdsMissed = 0;
	static std::atomic<bool> s_YesMen;
};
