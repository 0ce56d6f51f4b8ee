// The computer player's diplomat for one country: how it judges what other countries ask of it, how much it wants a
// war against another country, how far a neighbouring great power threatens it, and its memory of recent requests
// that keeps it from pressing a human player again too soon.
#pragma once

#include "ai/AISubAgent.h"

#include <functional>
#include <vector>

class CCountry;
class CCountryTag;

class CAIDiplomacyAgent : public CAISubAgent
{
public:
	// A draw of the computer player's own generator; never the synchronised stream.
	using Draw = std::function<int()>;

	// What a call to arms asks: the actor wants the recipient in its wars against the listed enemies; the target
	// is the call's own enemy, when it has one.
	struct SCallToArms
	{
		CCountryTag actor;
		CCountryTag recipient;
		std::vector<CCountryTag> enemies;
		CCountryTag target;
	};

	explicit CAIDiplomacyAgent(CAIAgent* owner);

	std::string GetName() const override { return "DiplomacyAgent"; }

	// The war score of the agent's country against the target, drawing from the agent's generator.
	float EvaluateWar(const CCountryTag& target) const;
	// The threat that a neighbouring great power poses to the agent's country.
	float GetNeighbourThreat(const CCountryTag& neighbour) const;
	// Whether a request of the kind (a keyword token) to the recipient must wait.
	bool IsRequestBlocked(const CCountryTag& recipient, int value, int kind) const;
	// Days since the last request of the kind to the recipient; 0 for kinds without a memory of it.
	int GetDaysSinceRequest(const CCountryTag& recipient, int kind) const;
	// Remembers that the recipient declined, under the access requests.
	void RecordDeclinedRequest(const CCountryTag& recipient, int value) const;

	// The same judgements for any country. They only read the game, so another country's agent may ask them on
	// its own thread with its own generator.
	// War score: -1 when the country does not want or cannot have the war; above 20 a target, above 50 a strong one.
	static float EvaluateWar(const CCountry& country, const CCountryTag& target, const Draw& draw);
	static float GetNeighbourThreat(const CCountry& country, const CCountryTag& neighbour);
	static bool IsRequestBlocked(const CCountry& country, const CCountryTag& recipient, int value, int kind);
	static int GetDaysSinceRequest(const CCountry& country, const CCountryTag& recipient, int kind);
	// Writes {today, value} into the country's memory of access requests to the recipient.
	static void RecordDeclinedRequest(CCountry& country, const CCountryTag& recipient, int value);
	// Draws from the generator of the computer player that leads the country (on the host); 0 where none does.
	static Draw ControllerDraw(const CCountryTag& country);
	// Whole days since the first day of the calendar, as the memory of requests counts them.
	static int GetToday();

	// The chance that the recipient answers a call to arms.
	static int GetCallToArmsAcceptance(const SCallToArms& call);
	// The recipient's base chance of a call to arms, before the defensive bonus and its weariness.
	static int GetCallToArmsBaseChance(const SCallToArms& call);
	// The chance that the recipient joins the coalition side of the original country, invited or asking; the
	// leadership hand-over asks it with skipDominance set.
	static int GetCoalitionAcceptance(const CCountryTag& actor, const CCountryTag& original, const CCountryTag& recipient,
		bool skipDominance, const Draw& draw);
	// The chance that the recipient takes over the lead of the actor's coalition.
	static int GetPromoteAcceptance(const CCountryTag& actor, const CCountryTag& recipient, const Draw& draw);
};
