// A building being raised or a brigade being recruited in a province: it waits in the province's construction
// queue from the day it was ordered to the day it ends, and then adds the building or raises the unit.
#pragma once

#include "core/Date.h"
#include "country/CountryTag.h"
#include "map/TooltipSource.h"
#include "script/Persistent.h"

#include <string>

class CProvince;

class CConstruction : public CPersistent, public CTooltipSource
{
public:
	~CConstruction() override = default;
	CConstruction(const CConstruction&) = delete;
	CConstruction& operator=(const CConstruction&) = delete;

	// "start_date", "date" (the end) and "country" for a real builder; the kinds add their own keys.
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	// An item read from a save knows its days and progress at once.
	void PostRead() override;

	// The province's queue takes the item in.
	virtual void Start() = 0;
	// The item ends: true when it is finished and may be deleted.
	virtual bool Complete() = 0;
	// The keyword of the kind: "building_construction" or "military_construction".
	virtual int GetType() const = 0;
	virtual bool IsBuilding() const { return false; }
	virtual bool IsMilitary() const { return false; }
	// A military item whose brigade is no land brigade.
	virtual bool IsNaval() const { return false; }
	// The days left and the progress on that date.
	void Update(const CDate& date);
	// Both dates move a day later: a regiment waiting for the one before it.
	void Postpone();

	// The map object: a construction never joins a selection.
	int GetSourceType() const override { return SOURCE_CONSTRUCTION; }
	bool IsSourceValid() const override { return false; }
	// The end date.
	CTooltipInfo GetTooltip(int value) const override;
	void OnMapClick(CMapSelection& selection) override;
	void OnDeselected() override {}
	void MoveTo(CProvince*, bool) override {}
	const std::string& GetName() const override;

	CProvince* GetProvince() const { return m_Province; }
	void SetProvince(CProvince* province) { m_Province = province; }
	const CDate& GetStartDate() const { return m_StartDate; }
	const CDate& GetEndDate() const { return m_EndDate; }
	// Sets both dates and the whole days between them.
	void SetDates(const CDate& start, const CDate& end);
	int GetDuration() const { return m_Duration; }
	int GetRemaining() const { return m_Remaining; }
	int GetPercent() const { return m_Percent; }
	const CCountryTag& GetCountry() const { return m_Country; }
	void SetCountry(const CCountryTag& country) { m_Country = country; }
	bool IsLoaded() const { return m_Loaded; }

protected:
	CConstruction() = default;

private:
	CProvince* m_Province = nullptr;
	CDate m_StartDate = CDate::InitNull();
	CDate m_EndDate = CDate::InitNull();
	int m_Duration = 0;
	int m_Remaining = 0;
	int m_Percent = 0;
	CCountryTag m_Country;
	bool m_Loaded = false;
};
