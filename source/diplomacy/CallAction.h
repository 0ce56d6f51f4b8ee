// A call to arms: the actor asks the recipient to join its wars against the enemies the call lists. Sent, it marks
// the recipient as called; accepted, the recipient joins the actor's side of each war; declined, it pays in trust,
// prestige and bonds. Between an overlord and its vassal it is accepted without asking.
#pragma once

#include "diplomacy/DiplomaticAction.h"

#include <vector>

class CWar;

class CCallAction : public CDiplomaticAction
{
public:
	CCallAction() = default;
	// Versus "---" leaves the enemies to the caller's wars; the recipient may take the lead of the actor's side.
	CCallAction(const CCountryTag& actor, const CCountryTag& recipient, const CCountryTag& versus, const CDate& date);

	// The base keys, then "versus" and "replace".
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;

	// Sent: the recipient is marked as called in each listed war. Accepted: it joins the actor's side of each, ends
	// its guarantees with the enemies and calls its vassals. Declined: relations, trust, prestige and bonds suffer.
	void Execute() override;
	std::string GetTooltip() const override;
	std::string GetDescription() const override;
	// A vassal is called only by its overlord and calls only its overlord; the recipient is at war with nobody the
	// actor's side fights and has no truce with the first enemy; the two are overlord and vassal, coalition partners
	// against the coalition's target, or the recipient guarantees the actor.
	bool CheckRules() const override;
	bool CanSend() const override;
	int GetType() const override;
	std::unique_ptr<CDiplomaticAction> Clone() const override;
	int GetAcceptance() const override { return GetWarAcceptance(nullptr); }
	bool NeedsAnswer() const override { return GetAnswer() == ANSWER_PENDING; }
	// A request the recipient does not fight in yet goes to the local player's request dialog.
	void ShowRequest(CIdlerServices& idler) const override;
	const char* GetNameKey() const override { return "CALL"; }
	// Between an overlord and its vassal, either way.
	bool IsAutoAccepted() const override;

	// The chance that a computer-run recipient accepts: none when the call lists no enemy, certain between overlord
	// and vassal, otherwise the computer's judgement of a call against the callable wars' enemies, or against versus
	// alone when a war is given.
	int GetWarAcceptance(const CWar* war) const;

	const CCountryTag& GetVersus() const { return m_Versus; }
	bool IsReplace() const { return m_Replace; }
	void SetReplace(bool replace) { m_Replace = replace; }
	// The enemies the last Execute found, each standing for its war with the actor.
	const std::vector<CCountryTag>& GetWarList() const { return m_WarList; }

protected:
	CCallAction(const CCallAction& other) = default;

private:
	void Accept(CCountry& actor, CCountry& recipient);
	void Decline(CCountry& actor, CCountry& recipient);
	// Marks or unmarks the recipient in the war of each listed enemy.
	void MarkCalled(const CCountry& actor, bool called) const;
	void PostCallNews(const char* type, const std::string& targets) const;

	CCountryTag m_Versus;
	std::vector<CCountryTag> m_WarList;
	bool m_Replace = true;
};

// The enemies, each standing for one war, into whose wars the caller can call the callee: for an overlord calling
// its vassal, the leader of the other side of each war of the overlord the vassal is not in; otherwise the versus
// country (or the target of the caller's coalition) when the caller fights it.
std::vector<CCountryTag> GetCallableWars(const CCountryTag& caller, const CCountryTag& callee, const CCountryTag& versus);

// Makes the vassal the overlord's: the bond, every other bond, guarantee and war of the vassal gone, the overlord's
// coalition joined, the relation at its best, and a call into the overlord's wars.
void MakeVassal(const CCountryTag& overlord, const CCountryTag& vassal);
