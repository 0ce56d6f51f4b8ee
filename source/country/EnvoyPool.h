// A country's stock of envoys of one kind, saved under the kind's keyword; between 0 and 5 envoys.
#pragma once

#include "core/FixedPoint.h"

class CEnvoyPool
{
public:
	static constexpr CFixedPoint MAX_VALUE = CFixedPoint(5);

	CEnvoyPool(int keyword, CFixedPoint value) : m_Keyword(keyword) { SetValue(value); }

	int GetKeyword() const { return m_Keyword; }
	CFixedPoint GetValue() const { return m_Value; }
	// Stores the value clamped to 0..5.
	void SetValue(CFixedPoint value);
	void AddValue(CFixedPoint value) { SetValue(m_Value + value); }

private:
	int m_Keyword;
	CFixedPoint m_Value;
};
