// A rebel movement in play: the rebel type it follows, the province it rose in, the government it wants, its
// culture and name, the armies it raised, by id, and the provinces it took; it is finished once it has neither.
// It belongs to the rebel country and is saved with the game.
#pragma once

#include "core/FixedPoint.h"
#include "core/IdPair.h"
#include "country/CountryTag.h"
#include "script/Id.h"

#include <cstdint>
#include <string>
#include <vector>

class CCountry;
class CCulture;
class CGovernment;
class CProvince;
class CRebelType;
class CUnit;
class CUnitList;

class CRebelFaction : public CId
{
public:
	// Factions are {ID_TYPE, n}, n counted from 1 for each game.
	static constexpr std::uint32_t ID_TYPE = 39;

	// An empty faction for loading: no type, government or culture, the rebel country's tag, no name.
	CRebelFaction();
	// A new movement of the type in the province: the owner's government, then the one the type wants, the
	// province's culture and the type's name for it. It takes no id; the game state gives it one.
	CRebelFaction(CProvince& province, const CRebelType& type);
	~CRebelFaction() override;
	CRebelFaction(const CRebelFaction&) = delete;
	CRebelFaction& operator=(const CRebelFaction&) = delete;

	// The number the next faction's id takes, and the counter a new game or a save sets.
	static std::uint32_t GetNextRebelFactionId();
	static std::uint32_t PeekNextRebelFactionId();
	static void SetNextRebelFactionId(std::uint32_t next);

	const CRebelType* GetType() const { return m_Type; }
	// The province it rose in: its home.
	CProvince* GetProvince() const { return m_Province; }
	const CGovernment* GetGovernment() const { return m_Government; }
	const CCulture* GetCulture() const { return m_Culture; }
	const CCountryTag& GetTag() const { return m_Tag; }
	const std::string& GetName() const { return m_Name; }
	void SetName(const std::string& name) { m_Name = name; }

	// Takes the government the type wants among those a new country may have, best suited and cheapest for the
	// friend country; else any other allowed one, else the home owner's.
	void ChooseGovernment();
	// The text of the key with COUNTRY (the friend's adjective), GOVERNMENT (republicans, monarchists or
	// theocrats) and CULTURE bound.
	std::string FormatText(const std::string& key) const;
	std::string GetDescription() const;
	std::string GetArmyName() const;
	// "1st", "2nd", ... before the army name: the first that none of its armies bears.
	std::string GetNewArmyName() const;
	bool HasArmyNamed(const std::string& name) const;

	void AddArmy(const CIdPair& army);
	bool HasArmy(const CIdPair& army) const;
	const std::vector<CIdPair>& GetArmies() const { return m_Armies; }
	// Appends the armies that still exist to the list.
	void GetArmies(CUnitList& units) const;
	void RemoveArmy(const CUnit& unit);
	// The provinces it took by siege.
	const std::vector<int>& GetProvinces() const { return m_Provinces; }
	bool HoldsProvince(int id) const;
	void RemoveProvince(int id);
	// It holds the province or one of its armies stands there.
	bool HasProvince(int id) const;
	// The movement's own ground: the friend's land when it has a friend, else by the type's area.
	bool IsProvinceInArea(const CProvince& province) const;
	bool IsFriend(int countryIndex) const;
	// Appends the ids of its provinces owned by the country of the index.
	void GetProvincesOwnedBy(int countryIndex, std::vector<int>& ids) const;
	// The movement matters to the country of the index: it fights for it, or it stands or holds land in it.
	bool ConcernsCountry(int index) const;
	// What the province feeds of rebel regiments: more where the movement is at home.
	CFixedPoint GetSupplyLimit(const CProvince& province) const;
	// A rebel army of the movement took the province: the type's effects when its conditions hold, with the news
	// for the owner's player; the province is the movement's in any case.
	void OnSiegeWon(int id);

	// Raises an army of size regiments in the province (none for 0); its id, {0, 0} for none. A valid tag is the
	// army's friend in place of the type's; the text is accepted for the callers' sake and not used.
	CIdPair SpawnRebels(CProvince& province, int size, const std::string& text = std::string(),
		const CCountryTag& tag = CCountryTag());
	// Where the army should march: the best-valued province of the movement's ground around it, or null.
	CProvince* ChooseMoveTarget(const CUnit* army) const;
	// Drops what it no longer holds, marches its armies, and finishes once it has nothing left or its nation has
	// no land.
	void DailyUpdate();
	void MonthlyUpdate() {}
	bool IsFinished() const { return m_Finished; }
	// The movement leaves the game: its armies that still exist are deleted, the provinces it took go back to
	// their owners' control.
	void Dissolve();

	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	// An unknown culture becomes the home province's, an unknown government the one it would choose; both logged.
	void PostRead() override;

private:
	// The country the type favours (the placeholder country for none).
	const CCountry* GetFriendCountry() const;
	// One army's march of the day.
	void MarchArmy(CUnit& army);
	// The army leaves the movement and the game.
	void DisbandArmy(CUnit& army);

	const CRebelType* m_Type = nullptr;
	CProvince* m_Province = nullptr;
	const CGovernment* m_Government = nullptr;
	const CCulture* m_Culture = nullptr;
	CCountryTag m_Tag;
	std::string m_Name;
	std::vector<CIdPair> m_Armies;
	bool m_Finished = false;
	std::vector<int> m_Provinces;
	// Names read that this game did not know, reported once the block is read.
	std::string m_UnknownCulture;
	std::string m_UnknownGovernment;
};
