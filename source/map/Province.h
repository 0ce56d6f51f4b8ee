// A province of the running game: who owns and controls it, and everything it holds.
#pragma once

#include "country/CountryTag.h"
#include "core/List.h"
#include "map/ProvinceTemplate.h"
#include "military/UnitList.h"
#include "script/Persistent.h"

#include <string>

class CProvince : public CPersistent
{
public:
	explicit CProvince(int id) : m_Id(id) {}

	int GetId() const { return m_Id; }
	const CCountryTag& GetOwner() const { return m_Owner; }
	const CCountryTag& GetController() const { return m_Controller; }
	void SetOwner(const CCountryTag& owner) { m_Owner = owner; }
	void SetController(const CCountryTag& controller) { m_Controller = controller; }
	// The owner tag is valid.
	bool HasOwner() const { return m_Owner.IsValid(); }

	// The static record of the same id; null until the map hands it over.
	CProvinceTemplate* GetTemplate() const { return m_Template; }
	void SetTemplate(CProvinceTemplate* provinceTemplate) { m_Template = provinceTemplate; }
	// The template's name; empty without a template.
	std::string GetName() const { return m_Template ? m_Template->GetName() : std::string(); }

	// The countries with a core on the province, in the order the cores were added.
	CList<CCountryTag>& GetCores() { return m_Cores; }
	const CList<CCountryTag>& GetCores() const { return m_Cores; }
	// Every army and navy standing in the province.
	CUnitList& GetUnits() { return m_Units; }
	const CUnitList& GetUnits() const { return m_Units; }

private:
	CProvinceTemplate* m_Template = nullptr;
	int m_Id = 0;
	CCountryTag m_Owner;
	CCountryTag m_Controller;
	CList<CCountryTag> m_Cores;
	CUnitList m_Units;
};
