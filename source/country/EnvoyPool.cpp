/*
 * Holds the one clamp through which every change of the stock passes.
 */
#include "country/EnvoyPool.h"

#include <algorithm>

void CEnvoyPool::SetValue(CFixedPoint value)
{
	m_Value = std::clamp(value, CFixedPoint(), MAX_VALUE);
}
