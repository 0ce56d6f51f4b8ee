// A country joins, at once and without asking, the war a partner of its coalition fights against the coalition's
// target, on the partner's side.
#pragma once

#include "diplomacy/DiplomaticAction.h"

#include <vector>

class CWar;

class CJoinWarAction : public CDiplomaticAction
{
public:
	CJoinWarAction() = default;
	// The actor joins the recipient's war against the target of the actor's coalition.
	CJoinWarAction(const CCountryTag& actor, const CCountryTag& recipient, const CDate& date);

	// The actor joins the recipient's side, leading it when it leads the coalition.
	void Execute() override;
	// "JOIN_WAR_TRUCE" naming the enemies the actor has a truce with, else "JOIN_WAR_TIP".
	std::string GetTooltip() const override;
	std::string GetDescription() const override;
	// The recipient is a coalition partner at war with the target, the actor is not in that war and has a truce with
	// nobody on the other side.
	bool CheckRules() const override;
	bool CanSend() const override;
	int GetType() const override;
	std::unique_ptr<CDiplomaticAction> Clone() const override;
	int GetAcceptance() const override { return 100; }
	bool NeedsAnswer() const override { return false; }
	const char* GetNameKey() const override { return "JOIN_WAR"; }

protected:
	CJoinWarAction(const CJoinWarAction& other) = default;

private:
	// The recipient's war against the target of the actor's coalition; null for none.
	CWar* FindWar() const;
	// The members of the other side of that war the actor has a truce with.
	std::vector<CCountryTag> FindTruces(const CWar& war) const;
	// The target of the actor's coalition, "---" outside one.
	CCountryTag GetTarget() const;
};
