// A land unit: regiments under up to four leaders, marching and fighting on land, which a navy may carry.
#pragma once

#include "military/Unit.h"

class CNavy;

class CArmy : public CUnit
{
public:
	CArmy() = default;
	// Leaves the navy that carries it.
	~CArmy() override;

	int GetKind() const override { return 0; }
	const CArmy* AsArmy() const override { return this; }
	CArmy* AsArmy() override { return this; }
	bool IsArmy() const override { return true; }
	bool IsGarrison() const override { return m_Garrison; }
	void SetGarrison(bool garrison) { m_Garrison = garrison; }

	CNavy* GetTransport() const { return m_Transport; }
	bool IsTransported() const { return m_Transport != nullptr; }
	// Only the carrying navy sets it.
	void SetTransport(CNavy* navy) { m_Transport = navy; }

private:
	CNavy* m_Transport = nullptr;
	bool m_Garrison = false;
};
