// A lasting bond between two countries (a guarantee, a vassal bond, or a relation value the history sets), linked
// from both countries' relations while it is in force.
#pragma once

#include "core/Date.h"
#include "country/CountryTag.h"
#include "script/Persistent.h"

class CRelation;

class CAgreement : public CPersistent
{
public:
	CAgreement();
	~CAgreement() override = default;
	CAgreement(const CAgreement&) = delete;
	CAgreement& operator=(const CAgreement&) = delete;

	// "first", "second", then "cancel" when set and "start_date" otherwise.
	void WriteMembers(CScriptWriter& writer) const override;
	// "first", "second", "start_date", "end_date" and "cancel"; other keys are passed over.
	void ReadMember(CScriptReader& reader, int keyword) override;

	virtual bool IsExpired() const = 0;
	// The keyword the agreement is saved under.
	virtual int GetType() const = 0;
	// Links the agreement from the two countries' relations, and what follows from it.
	virtual void Apply() = 0;
	// Unlinks it again.
	virtual void Remove() = 0;
	virtual void Init(const CCountryTag& first, const CCountryTag& second, const CDate& startDate);

	const CCountryTag& GetFirst() const { return m_First; }
	const CCountryTag& GetSecond() const { return m_Second; }
	void SetFirst(const CCountryTag& tag) { m_First = tag; }
	void SetSecond(const CCountryTag& tag) { m_Second = tag; }
	const CDate& GetStartDate() const { return m_StartDate; }
	const CDate& GetEndDate() const { return m_EndDate; }
	bool IsCancelled() const { return m_Cancel; }
	void SetCancel(bool cancel) { m_Cancel = cancel; }

protected:
	// The relation of the first country towards the second, and back; null where a country is missing.
	CRelation* GetFirstRelation() const;
	CRelation* GetSecondRelation() const;

private:
	CCountryTag m_First;
	CCountryTag m_Second;
	CDate m_StartDate;
	CDate m_EndDate;
	bool m_Cancel = false;
};
