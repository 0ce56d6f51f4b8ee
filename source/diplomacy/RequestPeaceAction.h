// A request for peace: the actor offers or demands terms of the recipient. Accepted, it applies every term on every
// machine, ends the war for the countries it concerns, sets truces and tells the news; the computer answers it by
// weighing the war score, its will to fight and the price of the terms.
#pragma once

#include "diplomacy/DiplomaticAction.h"
#include "diplomacy/PeaceOffer.h"

#include <vector>

class CWar;

class CRequestPeaceAction : public CDiplomaticAction
{
public:
	CRequestPeaceAction() = default;
	// The terms are copied; the sides follow the war between the two.
	CRequestPeaceAction(const CCountryTag& actor, const CCountryTag& recipient, const CPeaceOffer& terms,
		const CDate& date);

	// The base keys, then "terms" = { the offer }.
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;

	// Accepted: the terms are applied and the war ends for the countries concerned; declined: the news only.
	void Execute() override;
	std::string GetTooltip() const override;
	std::string GetDescription() const override { return std::string(); }
	// The two fight one war with two sides, one of them leads a side, neither fights it under the other's overlord,
	// and the terms name only what the game has.
	bool CheckRules() const override;
	bool CanSend() const override;
	int GetType() const override;
	std::unique_ptr<CDiplomaticAction> Clone() const override;
	// 100 when the computer accepts the peace, 0 when it refuses.
	int GetAcceptance() const override;
	bool NeedsAnswer() const override { return GetAnswer() == ANSWER_PENDING; }
	// A recipient that controls nothing accepts a computer's request, or a demand worth at most the whole score, at
	// once; any other request goes to the recipient's dialog.
	void ShowRequest(CIdlerServices& idler) const override;
	const char* GetNameKey() const override { return "PEACE"; }

	const CPeaceOffer& GetTerms() const { return m_Terms; }
	CPeaceOffer& GetTerms() { return m_Terms; }

	// The nation rises again on the provinces, as the beneficiary's vassal, or takes them when it exists already.
	static void ReleaseCountry(const CCountryTag& released, const CCountryTag& beneficiary,
		const std::vector<int>& provinces);

protected:
	CRequestPeaceAction(const CRequestPeaceAction& other);

private:
	// Who wins and who gives, their sides as the war stood before the peace, and the parties the peace concerns: a
	// side's leader brings its whole side, any other country itself and its vassals.
	struct SPeaceSides
	{
		CCountryTag beneficiary;
		CCountryTag giver;
		bool winnersAttack = false;
		std::vector<CCountryTag> winnerSide;
		std::vector<CCountryTag> loserSide;
		std::vector<CCountryTag> winners;
		std::vector<CCountryTag> losers;
	};

	// The war the actor's relation towards the recipient holds; null in peace.
	CWar* FindWar() const;
	// The recipient's (actor's) overlord fights the actor (recipient) in the same war.
	bool IsLesserPartyOfWar(const CWar& war) const;
	void ApplyPeace(CMessageParameterList& parameters);
	void PostAcceptedNews(const std::vector<CCountryTag>& winners, const std::vector<CCountryTag>& losers,
		const CMessageParameterList& parameters) const;
	void PostDeclinedNews(const CMessageParameterList& parameters) const;
	// Hands every province the terms cede to its receiver; only land of the terms' giving side changes hands.
	void TransferProvinces(const CCountryTag& beneficiary, CWar& war, bool winnersAttack);
	// The actor's and the recipient's derived data are rebuilt on their next day.
	void MarkCachedDataDirty() const;
	// The giver's vassals named in the terms become the beneficiary's; one that is no longer the giver's is skipped.
	void ReleaseVassals(const CCountryTag& beneficiary, const CCountryTag& giver);
	void ApplyReleases(const CCountryTag& beneficiary, const CCountryTag& giver);
	void AnnulTreaties(const CCountryTag& giver);
	void EndWarForSides(CWar& war, const SPeaceSides& sides);

	// The sides are filled by calls made from const members, which do not change the terms.
	mutable CPeaceOffer m_Terms;
};
