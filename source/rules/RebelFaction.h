// A rising of rebels: the rebel type it follows, the province it rose in, its culture and name, the armies it
// has raised, by id, which only fight the armies of other risings, and the provinces it took; it is finished
// once it has neither. It is saved with the game.
#pragma once

#include "core/IdPair.h"
#include "script/Persistent.h"

#include <string>
#include <vector>

class CCulture;
class CProvince;
class CRebelType;

class CRebelFaction : public CPersistent
{
public:
	CRebelFaction() = default;
	// A new rising of the type in the province, of the province's culture.
	CRebelFaction(CProvince& province, const CRebelType& type);

	const CRebelType* GetType() const { return m_Type; }
	// The province it rose in.
	CProvince* GetProvince() const { return m_Province; }
	const CCulture* GetCulture() const { return m_Culture; }
	const std::string& GetName() const { return m_Name; }
	void SetName(const std::string& name) { m_Name = name; }

	void AddArmy(const CIdPair& army);
	bool HasArmy(const CIdPair& army) const;
	const std::vector<CIdPair>& GetArmies() const { return m_Armies; }
	// The provinces it took by siege.
	const std::vector<int>& GetProvinces() const { return m_Provinces; }
	bool HoldsProvince(int id) const;
	void RemoveProvince(int id);
	// A rebel army of the rising took the province.
	void OnSiegeWon(int id);
	// It holds the province or one of its armies stands there.
	bool HasProvince(int id) const;
	// The rising matters to the country of the index: it fights for it, or it stands or holds land in it.
	bool ConcernsCountry(int index) const;

	// Raises regiments of the rising in the province.
	void SpawnRebels(CProvince& province, int size);
	// Forgets the armies that are gone; the rising is finished once it has neither armies nor provinces, or
	// when the country of a national rising owns no province.
	void DailyUpdate();
	void MonthlyUpdate() {}
	bool IsFinished() const { return m_Finished; }

	// One "army" id block per army, in order.
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;

private:
	const CRebelType* m_Type = nullptr;
	CProvince* m_Province = nullptr;
	const CCulture* m_Culture = nullptr;
	std::string m_Name;
	std::vector<CIdPair> m_Armies;
	std::vector<int> m_Provinces;
	bool m_Finished = false;
};
