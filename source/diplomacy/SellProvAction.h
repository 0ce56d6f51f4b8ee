// One of the actor's provinces offered to the recipient for a price: the buyer answers, and on acceptance the
// province, the money and the seller's core change as a sale does.
#pragma once

#include "diplomacy/DiplomaticAction.h"

class CSellProvAction : public CDiplomaticAction
{
public:
	CSellProvAction() = default;
	// The seller offers the province to the buyer for the price in whole money units.
	CSellProvAction(const CCountryTag& seller, const CCountryTag& buyer, const CDate& date, int price, int province);

	// The base keys, then "province" and "amount".
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;

	// On acceptance: the seller's prestige, the news, the seller's core, the price and the province change hands.
	// A refusal only tells the seller's player.
	void Execute() override;
	std::string GetTooltip() const override;
	std::string GetDescription() const override;
	// At peace with everyone, and owner and controller of a province of the map; a price the treasuries can hold.
	bool CheckRules() const override;
	bool CanSend() const override;
	int GetType() const override;
	std::unique_ptr<CDiplomaticAction> Clone() const override;
	// The buyer's chance from the province's tax against the price, its cores, culture and position, the buyer's
	// wish for it and what the buyer can pay. Not clamped.
	int GetAcceptance() const override;
	bool NeedsAnswer() const override { return true; }
	const char* GetNameKey() const override { return "SELLPROV"; }

	int GetAmount() const { return m_Amount; }
	int GetProvince() const { return m_Province; }

protected:
	CSellProvAction(const CSellProvAction& other) = default;

private:
	// The news with the price and the province's name.
	CMessageParameterList MakeSaleParameters() const;

	int m_Amount = 0;
	int m_Province = -1;
};
