// A kind of rebel movement: where it rises and counts as at home, the government it wants, the country it
// favours, how likely it appears in a province, where its armies march, which regiments and leaders they get,
// and what follows when it takes a fortress.
#pragma once

#include "core/FixedPoint.h"
#include "country/CountryTag.h"
#include "script/Persistent.h"

#include <memory>
#include <string>
#include <vector>

class CAndTrigger;
class CBrigade;
class CEffect;
class CLeader;
class CMeanTimeToHappen;
class CScriptScope;

class CRebelType : public CPersistent
{
public:
	// Where the movement counts as at home.
	enum EArea : int
	{
		AREA_NATION = 0,
		AREA_CULTURE = 1,
		AREA_NATION_CULTURE = 2,
		AREA_ALL = 3,
	};
	// The government the movement wants.
	enum EGovernment : int
	{
		GOVERNMENT_REPUBLIC = 0,
		GOVERNMENT_MONARCHY = 1,
		GOVERNMENT_ANTI = 2,
		GOVERNMENT_ANY = 3,
	};

	// A type of the name, at the index of its database's list, with empty blocks and lists.
	explicit CRebelType(const std::string& name, int index = 0);
	~CRebelType() override;
	CRebelType(CRebelType&& other) noexcept;
	CRebelType& operator=(CRebelType&& other) noexcept;

	// The keys of a "rebel_types.txt" block; any other key is reported and skipped.
	void ReadMember(CScriptReader& reader, int keyword) override;
	// A type is data, never saved: it writes nothing.
	void WriteMembers(CScriptWriter&) const override {}

	const std::string& GetName() const { return m_Name; }
	// The keyword number of the name, as its block's key was read.
	int GetNameId() const { return m_NameId; }
	void SetNameId(int id) { m_NameId = id; }
	int GetIndex() const { return m_Index; }

	// The scripted weights in the scope; 0 without a block.
	CFixedPoint GetSpawnChance(CScriptScope& scope) const;
	CFixedPoint GetMovementEvaluation(CScriptScope& scope) const;
	// The conditions after a won siege (true without any), the effects that follow and their description.
	bool IsSiegeWonTriggerTrue(CScriptScope& scope) const;
	void ExecuteSiegeWonEffect(CScriptScope& scope) const;
	std::string GetSiegeWonEffectText(CScriptScope& scope) const;

	// A brigade of the primary list (or of the list of all brigades) at random modulo its length; the brigade
	// database's default template for an empty list.
	const CBrigade* PickBrigade(int random) const;
	const CBrigade* PickSecondaryBrigade(int random) const;
	// A leader of the list that is real, enabled and free, tried from random modulo the count, two positions on
	// each time and, back at the start, one further on, so that each is tried once; the placeholder for none.
	CLeader* PickLeader(int random) const;

	// The localised title (name + "_title") and the keys the factions fill with their variables.
	std::string GetTitle() const;
	std::string GetNameKey() const { return m_Name + "_name"; }
	std::string GetDescriptionKey() const { return m_Name + "_desc"; }
	std::string GetArmyNameKey() const { return m_Name + "_army"; }

	int GetArea() const { return m_Area; }
	void SetArea(int area) { m_Area = area; }
	int GetGovernment() const { return m_Government; }
	void SetGovernment(int government) { m_Government = government; }
	// The country the movement favours; "---" for none.
	const CCountryTag& GetFriend() const { return m_Friend; }
	void SetFriend(const CCountryTag& tag) { m_Friend = tag; }
	const std::vector<const CBrigade*>& GetBrigades() const { return m_Brigades; }
	const std::vector<const CBrigade*>& GetAllBrigades() const { return m_AllBrigades; }
	const std::vector<int>& GetLeaders() const { return m_Leaders; }
	bool HasGeneral() const { return m_General; }
	bool DisbandsOnLeaderDeath() const { return m_DisbandOnLeaderDeath; }
	bool IsResilient() const { return m_Resilient; }
	CFixedPoint GetReinforcing() const { return m_Reinforcing; }
	bool IsSmart() const { return m_Smart; }
	bool HasUnitTransfer() const { return m_UnitTransfer; }

private:
	// The brigades of a list block: valid ones go to the list of all brigades, and with primary to the primary list.
	void ReadBrigades(CScriptReader& reader, bool primary);
	// Reads a yes/no value into the flag, which holds exactly for "yes".
	static void ReadFlag(CScriptReader& reader, bool& flag);

	std::string m_Name;
	int m_NameId = 0;
	int m_Index = 0;
	std::unique_ptr<CMeanTimeToHappen> m_SpawnChance;
	std::unique_ptr<CMeanTimeToHappen> m_MovementEvaluation;
	std::unique_ptr<CAndTrigger> m_SiegeWonTrigger;
	std::unique_ptr<CEffect> m_SiegeWonEffect;
	int m_Area = AREA_ALL;
	int m_Government = GOVERNMENT_ANY;
	std::vector<const CBrigade*> m_Brigades;
	std::vector<const CBrigade*> m_AllBrigades;
	std::vector<int> m_Leaders;
	CCountryTag m_Friend;
	bool m_General = false;
	bool m_DisbandOnLeaderDeath = false;
	bool m_Resilient = false;
	CFixedPoint m_Reinforcing;
	bool m_Smart = false;
	bool m_UnitTransfer = false;
};
