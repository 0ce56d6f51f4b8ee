// The terms of a peace between two countries at war: provinces, gold, vassalage, annexation, released vassals and
// nations, annulled treaties, a concession of defeat and independence. It knows who stands on each side of the deal,
// prices it in war score, weighs its prestige, lists the legal choices and describes itself.
#pragma once

#include "core/FixedPoint.h"
#include "country/CountryTag.h"
#include "script/Persistent.h"

#include <string>
#include <vector>

class CCountry;
class CProvince;
class CWar;

class CPeaceOffer : public CPersistent
{
public:
	CPeaceOffer() = default;
	CPeaceOffer(const CPeaceOffer& other) = default;
	CPeaceOffer& operator=(const CPeaceOffer&) = delete;

	// "demand", "annex", "vassal", "po_independence", "vassalization_discount", "concede", "treasury", then one
	// "province", "releasevassal", "country" and "annul" line per list entry.
	void WriteMembers(CScriptWriter& writer) const override;
	// A province or country the game does not have, or a list longer than the map or the country database allows,
	// leaves the offer malformed; the rules refuse a malformed offer.
	void ReadMember(CScriptReader& reader, int keyword) override;

	// Empties the term lists and the sides.
	void Clear();
	// Copies every term, the released nations through AddReleasedCountry; the sides stay.
	void Assign(const CPeaceOffer& other);

	bool IsDemand() const { return m_Demand; }
	void SetDemand(bool demand) { m_Demand = demand; }
	bool IsAnnex() const { return m_Annex; }
	void SetAnnex(bool annex) { m_Annex = annex; }
	bool IsVassal() const { return m_Vassal; }
	void SetVassal(bool vassal) { m_Vassal = vassal; }
	bool IsConcede() const { return m_Concede; }
	void SetConcede(bool concede) { m_Concede = concede; }
	bool IsIndependence() const { return m_Independence; }
	void SetIndependence(bool independence) { m_Independence = independence; }
	bool HasVassalizationDiscount() const { return m_VassalizationDiscount; }
	void SetVassalizationDiscount(bool discount) { m_VassalizationDiscount = discount; }
	int GetTreasury() const { return m_Treasury; }
	// A negative amount is no gold at all.
	void SetTreasury(int treasury) { m_Treasury = treasury < 0 ? 0 : treasury; }
	// Every province and country read names one the game has, and no list is longer than the game allows.
	bool IsWellFormed() const { return m_WellFormed; }

	const std::vector<int>& GetProvinces() const { return m_Provinces; }
	const std::vector<CCountryTag>& GetReleasedVassals() const { return m_ReleasedVassals; }
	const std::vector<CCountryTag>& GetReleasedCountries() const { return m_ReleasedCountries; }
	const std::vector<CCountryTag>& GetAnnulledTreaties() const { return m_AnnulledTreaties; }
	const std::vector<CCountryTag>& GetGivingSide() const { return m_GivingSide; }
	const std::vector<CCountryTag>& GetReceivingSide() const { return m_ReceivingSide; }

	// Each entry is held once; countries compare by index.
	void AddProvince(int province);
	void RemoveProvince(int province);
	bool HasProvince(int province) const;
	void AddReleasedVassal(const CCountryTag& tag);
	void RemoveReleasedVassal(const CCountryTag& tag);
	bool IsReleasedVassal(const CCountryTag& tag) const;
	void AddAnnulledTreaty(const CCountryTag& tag);
	void RemoveAnnulledTreaty(const CCountryTag& tag);
	bool IsAnnulledTreaty(const CCountryTag& tag) const;
	// A released nation takes its cores off the demanded provinces.
	void AddReleasedCountry(const CCountryTag& tag);
	void RemoveReleasedCountry(const CCountryTag& tag);
	bool IsReleasedCountry(const CCountryTag& tag) const;

	// The receiving side (the actor's in a demand, the recipient's in an offer) and the giving side of the war between
	// the two: the whole side when its country leads it; else the receiver alone, and the giver with its vassals in the
	// war. Both stay empty when the two are not at war.
	void SetParticipants(const CCountryTag& actor, const CCountryTag& recipient);
	// No gold, vassalage, independence, province, release, annulment or annexation; a concession counts unless
	// ignored.
	bool IsWhitePeace(bool ignoreConcede) const;
	// The price of the terms in whole percent of war score: their exact costs added, then rounded; 100 while a side
	// is empty.
	int GetTotalCost(bool skipAnnulled) const;
	// The exact cost of each term in the order the price adds them; empty while a side is empty.
	std::vector<CFixedPoint> GetTermCosts(bool skipAnnulled) const;
	// Adds the prestige the country gains (or loses, below 0) from the terms towards the other.
	void GetPrestigeChange(const CCountryTag& country, const CCountryTag& other, CFixedPoint& accumulator) const;
	CFixedPoint GetPrestigeChange(const CCountryTag& country, const CCountryTag& other) const;
	// The receiving country that gets the province: its controller on the receiving side, else the first receiver
	// with a core on it, the receiving leader first.
	CCountryTag GetProvinceReceiver(const CProvince& province) const;

	// Whether the country is on the giving side: the one notion of who gives that the kept provinces, the provinces
	// going with a city, the description, the peace map and the transfer share.
	bool IsGiving(const CCountryTag& owner) const;
	// The provinces that go with a demanded province: the others of its city's group that a giving country owns. The
	// rest of the group stays with its owners; nothing goes along while the sides are empty.
	std::vector<int> GetProvincesGoingWith(int demanded) const;
	// Every province the terms hand over: each demanded province followed by those that go with it, each once.
	std::vector<int> GetCededProvinces() const;
	// Takes out every demanded province that no giving country owns any more and returns them, in offer order;
	// nothing changes while the sides are empty.
	std::vector<int> RemoveProvincesNotGiven();

	// The legal choices between the two, appended to the output.
	void GetDemandableProvinces(const CCountryTag& actor, const CCountryTag& recipient, std::vector<int>& out);
	void GetReleasableCountries(const CCountryTag& actor, const CCountryTag& recipient, std::vector<CCountryTag>& out);
	void GetReleasableVassals(const CCountryTag& actor, const CCountryTag& recipient, std::vector<CCountryTag>& out);
	void GetAnnullableTreaties(const CCountryTag& actor, const CCountryTag& recipient, std::vector<CCountryTag>& out);

	// The terms in sentences between the first and the second country, with the prestige of the first; with colours
	// the prestige is marked red or green. The second country gives: the provinces named are those the giving side set
	// by SetParticipants cedes.
	std::string GetDescription(const CCountryTag& first, const CCountryTag& second, bool colours) const;

private:
	const CCountry* GetReceivingLeader() const;
	const CCountry* GetGivingLeader() const;
	// The province part of the prestige.
	CFixedPoint GetProvincePrestige(const CCountry& country, const CCountry& other, bool gains) const;
	// Counts one more entry read against its cap.
	void CheckReadCap(std::size_t size, std::size_t cap);

	bool m_Demand = false;
	bool m_Annex = false;
	bool m_Vassal = false;
	bool m_VassalizationDiscount = false;
	bool m_Independence = false;
	bool m_Concede = false;
	int m_Treasury = 0;
	bool m_WellFormed = true;
	std::vector<int> m_Provinces;
	std::vector<CCountryTag> m_ReleasedVassals;
	std::vector<CCountryTag> m_ReleasedCountries;
	std::vector<CCountryTag> m_AnnulledTreaties;
	std::vector<CCountryTag> m_GivingSide;
	std::vector<CCountryTag> m_ReceivingSide;
};

// The prestige of one term of the kind: the province terms, each released vassal and nation, gold, vassalage, a
// concession, an annulled treaty, independence. A released nation counts the cores of the country owned by the from
// country.
CFixedPoint GetPeaceTermPrestige(int term, const CCountryTag& country = CCountryTag(),
	const CCountryTag& from = CCountryTag());
// Whether the capital may be demanded: its owner keeps another city, no other owned port when it is one, and no owned
// neighbour; an owner without another city only when it is a vassal.
bool IsCapitalDemandable(const CProvince& province);
// No overlord and no vassals.
bool IsFreeCountry(const CCountryTag& tag);
// The provinces by their names as a running list ("A, B and C"); an id the game does not have is left out.
std::string FormatProvinceList(const std::vector<int>& ids);
