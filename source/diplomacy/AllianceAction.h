// Coalition membership between two countries: with the positive value an invitation into the actor's coalition
// (or one it founds) or a request to join the recipient's, which the recipient answers; with the negative value the
// leader expels the recipient, or a member tells its leader it leaves.
#pragma once

#include "diplomacy/DiplomaticAction.h"

#include <string>

class CAllianceAction : public CDiplomaticAction
{
public:
	CAllianceAction() = default;
	CAllianceAction(const CCountryTag& actor, const CCountryTag& recipient, const CDate& date);

	// Accepted: the joiner enters the leader's coalition, founded for the occasion when the actor leads none.
	// Declined: the relation suffers. Expelling or leaving: the member goes, at a cost in relation and prestige.
	void Execute() override;
	std::string GetTooltip() const override;
	std::string GetDescription() const override;
	bool CheckRules() const override;
	bool CanSend() const override;
	int GetType() const override;
	std::unique_ptr<CDiplomaticAction> Clone() const override;
	// The computer's judgement comes with its evaluation of requests; until then it declines.
	int GetAcceptance() const override { return 0; }
	bool NeedsAnswer() const override { return GetValue(); }
	// "JOINCOALITION", "COALITION", "KICKFROMCOALITION" or "CANCELCOALITION".
	const char* GetNameKey() const override;

	// The coalition rules with the action's countries and value: the relation excess goes to the out value and the
	// reasons of a refusal to the text.
	bool CheckRulesWithValue(int& excess, std::string* text) const;

protected:
	CAllianceAction(const CAllianceAction& other) = default;

private:
	void Join();
	void Refuse();
	void Break();
};

// Whether the actor may join a coalition with the recipient (join set: an invitation or a request to join) or
// leave it (a kick or a leave). The relation excess of the joiner towards the target, (value -
// COALITION_ENEMY_MAX_RELATION) in whole points, goes to excess once the join rules reach it; the reason of a
// refusal is appended to the text when one is given.
bool CheckCoalitionRules(int& excess, const CCountryTag& recipient, const CCountryTag& actor, bool join, std::string* text);

// The tooltip of a refusal on the relation test alone: the joiner likes the target too much.
std::string GetCoalitionRelationText(int excess, const CCountryTag& recipient, const CCountryTag& actor);
