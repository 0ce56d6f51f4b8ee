// The start or the end of an agreement of the diplomatic history: it puts the agreement in force, or ends it.
#pragma once

#include "gamestate/HistoryEntry.h"

#include <memory>

class CAgreement;

class CAgreementHistoryEntry : public CHistoryEntry
{
public:
	// The start entry owns the agreement; the end entry points at its start entry's.
	CAgreementHistoryEntry(std::unique_ptr<CAgreement> agreement);
	CAgreementHistoryEntry(CAgreement* agreement, bool end);
	~CAgreementHistoryEntry() override;

	int GetFamily() const override { return FAMILY_DIPLOMATIC; }
	int GetType() const override;
	// A start entry going forward, or an end entry going back, puts the agreement in force; else it ends.
	void Apply(bool forward) override;
	void Write(CScriptWriter& writer) const override;

	bool IsEnd() const { return m_End; }
	CAgreement* GetAgreement() const { return m_Agreement; }

private:
	std::unique_ptr<CAgreement> m_Owned;
	CAgreement* m_Agreement;
	bool m_End;
};
