// A declaration of war: the actor attacks the recipient. It needs no answer; running it creates the war with both
// countries and their vassals, ends the bonds between the two and posts the news.
#pragma once

#include "diplomacy/DiplomaticAction.h"

#include <vector>

class CWar;

class CDeclareWarAction : public CDiplomaticAction
{
public:
	CDeclareWarAction() = default;
	CDeclareWarAction(const CCountryTag& actor, const CCountryTag& recipient, const CDate& date);

	// The base keys, then "attacker".
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;

	// Creates and names the war, costs the two 100 relation points, ends their coalition bond, guarantee, vassal bond,
	// loans and military access, posts the news, and calls the recipient's guarantors, overlord and coalition (and,
	// as the attacker, the actor's coalition) to arms.
	void Execute() override;
	std::string GetTooltip() const override;
	// What the recipient's side brings in: its overlord and coalition, and its guarantors.
	std::string GetDescription() const override;
	// Not at war with each other, not on the same side of a war, no truce, and a coalition partner only when it is
	// the actor's overlord.
	bool CheckRules() const override;
	bool CanSend() const override;
	int GetType() const override;
	std::unique_ptr<CDiplomaticAction> Clone() const override;
	int GetAcceptance() const override { return 0; }
	bool NeedsAnswer() const override { return false; }
	const char* GetNameKey() const override { return "WAR"; }

	// Calls every member of the caller's coalition against the coalition's target, when the target is the one given:
	// members already called by this declaration, at war with the target or in a truce with it are left out.
	void CallCoalition(const CCountryTag& caller, const CCountryTag& target, bool replace);

	bool IsAttacker() const { return m_Attacker; }
	// The war the last Execute created; null before.
	CWar* GetWar() const { return m_War; }

protected:
	CDeclareWarAction(const CDeclareWarAction& other);

private:
	// Ends the coalition bond, the guarantee, the vassal bond, the loans and the military access between the two,
	// and calls the recipient's guarantors.
	void EndBonds(CCountry& actor, CCountry& recipient);
	// A call to arms made and run at once on every machine.
	static void CallToArms(const CCountryTag& caller, const CCountryTag& callee, const CCountryTag& versus, bool replace);
	void PostDeclarationNews(const CWar& war) const;

	// When set, the actor's own coalition is called too.
	bool m_Attacker = true;
	// Countries called to either side during Execute.
	std::vector<CCountryTag> m_ActorSideCalled;
	std::vector<CCountryTag> m_RecipientSideCalled;
	CWar* m_War = nullptr;
};
