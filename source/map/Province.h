// A province of the running game: who owns and controls it, and everything it holds.
#pragma once

#include "core/FixedPoint.h"
#include "core/List.h"
#include "country/CountryTag.h"
#include "military/UnitList.h"
#include "rules/Modifier.h"
#include "script/Persistent.h"

#include <string>
#include <vector>

class CCombat;
class CContinent;
class CProvinceTemplate;
class CRegion;

class CProvince : public CPersistent
{
public:
	// Takes the template of the same id from the map of the game when there is one.
	explicit CProvince(int id);
	CProvince(int id, CProvinceTemplate* provinceTemplate) : m_Template(provinceTemplate), m_Id(id) {}

	int GetId() const { return m_Id; }
	// The unchanging part of the province; null for a province made without a map.
	CProvinceTemplate* GetTemplate() const { return m_Template; }
	const CCountryTag& GetOwner() const { return m_Owner; }
	const CCountryTag& GetController() const { return m_Controller; }
	void SetOwner(const CCountryTag& owner) { m_Owner = owner; }
	void SetController(const CCountryTag& controller) { m_Controller = controller; }
	// The owner tag is valid.
	bool HasOwner() const { return m_Owner.IsValid(); }
	// A city (a colonised province) heads the group of provinces attached to it.
	bool IsCity() const { return m_City; }
	void SetCity(bool city) { m_City = city; }
	// Somebody owns the province and it has a port.
	bool IsOwnedPort() const;

	// The continent the map gave the province; null when none.
	const CContinent* GetContinent() const { return m_Continent; }
	void SetContinent(const CContinent* continent) { m_Continent = continent; }
	// The regions the province belongs to, in the order the map assigned them.
	const std::vector<const CRegion*>& GetRegions() const { return m_Regions; }
	void AddRegion(const CRegion* region) { m_Regions.push_back(region); }

	// The template's name; empty without a template.
	std::string GetName() const;
	// The countries with a core on the province, in the order the cores were added.
	CList<CCountryTag>& GetCores() { return m_Cores; }
	const CList<CCountryTag>& GetCores() const { return m_Cores; }
	// Every army and navy standing in the province.
	CUnitList& GetUnits() { return m_Units; }
	const CUnitList& GetUnits() const { return m_Units; }

	CFixedPoint GetBaseTax() const { return m_BaseTax; }
	void SetBaseTax(CFixedPoint tax) { m_BaseTax = tax; }
	CFixedPoint GetManpower() const { return m_Manpower; }
	void SetManpower(CFixedPoint manpower) { m_Manpower = manpower; }
	// The sum of every modifier that acts on the province.
	CModifier& GetModifier() { return m_Modifier; }
	const CModifier& GetModifier() const { return m_Modifier; }
	// The whole part of the province's "harbor_level".
	int GetHarborLevel() const;
	// (Base tax + "tax_income") x (1 + "local_tax_modifier" + the rule country's "global_tax_modifier"), the
	// factor never below 0. The rule country is the controller, or the owner while rebels control the province.
	CFixedPoint GetTaxIncome() const;
	// (1000 x "local_manpower" + 60 x the manpower) x (1 + "local_manpower_modifier" + the owner's
	// "global_manpower_modifier"), the factor and the result never below 0.
	CFixedPoint GetTotalManpower() const;

	// The battle fought in the province, or null.
	CCombat* GetBattle() const { return m_Battle; }
	void SetBattle(CCombat* battle) { m_Battle = battle; }
	void ClearBattle() { m_Battle = nullptr; }

private:
	CProvinceTemplate* m_Template = nullptr;
	int m_Id = 0;
	CCountryTag m_Owner;
	CCountryTag m_Controller;
	bool m_City = false;
	const CContinent* m_Continent = nullptr;
	std::vector<const CRegion*> m_Regions;
	CList<CCountryTag> m_Cores;
	CUnitList m_Units;
	CFixedPoint m_BaseTax;
	CFixedPoint m_Manpower;
	CModifier m_Modifier;
	CCombat* m_Battle = nullptr;
};
