// What one country holds towards one other country: how much it likes it, the war the two fight, the truce
// after it, whether they stand on one side of a war, the military access granted and when its last diplomat
// arrives. Countries keep one for every country of the database.
#pragma once

#include "core/Date.h"
#include "core/FixedPoint.h"

class CAgreement;
class CWar;

class CRelation
{
public:
	// A relation nobody has set yet holds -1000.
	static constexpr CFixedPoint UNSET_VALUE = CFixedPoint(-1000);

	CRelation() = default;

	CFixedPoint GetValue() const { return m_Value; }
	// Keeps the value within the defines RELATION_MIN and RELATION_MAX.
	void SetValue(CFixedPoint value);

	// The war between the two countries; null in peace.
	CWar* GetWar() const { return m_War; }
	void SetWar(CWar* war) { m_War = war; }
	// No war, and the truce after the last one has not ended yet.
	bool HasTruce() const;
	void SetTruceEnd(const CDate& end) { m_TruceEnd = end; }
	// The two stand on the same side of a war.
	bool IsCoBelligerent() const { return m_CoBelligerent; }
	void SetCoBelligerent(bool coBelligerent) { m_CoBelligerent = coBelligerent; }
	// The agreements in force between the two; not owned (the game's diplomacy holds them), null for none.
	CAgreement* GetGuaranteeAgreement() const { return m_Guarantee; }
	void SetGuaranteeAgreement(CAgreement* agreement) { m_Guarantee = agreement; }
	CAgreement* GetVassalAgreement() const { return m_Vassal; }
	void SetVassalAgreement(CAgreement* agreement) { m_Vassal = agreement; }
	bool HasVassalAgreement() const { return m_Vassal != nullptr; }
	CAgreement* GetSubsidiesAgreement() const { return m_Subsidies; }
	void SetSubsidiesAgreement(CAgreement* agreement) { m_Subsidies = agreement; }
	bool HasMilitaryAccess() const { return m_MilitaryAccess; }
	void SetMilitaryAccess(bool access) { m_MilitaryAccess = access; }
	// Military access granted. Vassal links count too once agreements are kept.
	bool HasAccess() const { return m_MilitaryAccess; }

	// The day the last diplomat sent to the other country arrives there.
	const CDate& GetLastSendDiplomat() const { return m_LastSendDiplomat; }
	CDate& GetLastSendDiplomat() { return m_LastSendDiplomat; }
	void SetLastSendDiplomat(const CDate& date) { m_LastSendDiplomat = date; }

private:
	CAgreement* m_Subsidies = nullptr;
	CAgreement* m_Vassal = nullptr;
	CAgreement* m_Guarantee = nullptr;
	CWar* m_War = nullptr;
	CFixedPoint m_Value = UNSET_VALUE;
	CDate m_TruceEnd = CDate::InitNull();
	bool m_MilitaryAccess = false;
	bool m_CoBelligerent = false;
	CDate m_LastSendDiplomat = CDate::InitNull();
};
