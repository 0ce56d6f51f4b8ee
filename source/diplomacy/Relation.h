// What one country holds towards one other country: the war the two fight, the truce after it, and the
// military access granted. Countries keep one for every country of the database.
#pragma once

#include "core/Date.h"

class CWar;

class CRelation
{
public:
	CRelation() = default;

	// The war between the two countries; null in peace.
	CWar* GetWar() const { return m_War; }
	void SetWar(CWar* war) { m_War = war; }
	// No war, and the truce after the last one has not ended yet.
	bool HasTruce() const;
	void SetTruceEnd(const CDate& end) { m_TruceEnd = end; }
	bool HasMilitaryAccess() const { return m_MilitaryAccess; }
	void SetMilitaryAccess(bool access) { m_MilitaryAccess = access; }

private:
	CWar* m_War = nullptr;
	CDate m_TruceEnd = CDate::InitNull();
	bool m_MilitaryAccess = false;
};
