/*
 * Steps one option through a fixed list of localised texts, wrapping at both ends.
 */
#include "frontend/OptionCycler.h"

#include "rules/Localise.h"

#include <algorithm>

namespace
{
int NextCyclerSerial()
{
	static int serial = 0;
	return ++serial;
}
}

COptionCycler::COptionCycler(const std::string& labelKey, const std::vector<std::string>& itemKeys)
	: m_Label(LocaliseKey(labelKey))
	, m_Serial(NextCyclerSerial())
{
	for (const std::string& key : itemKeys)
		m_Items.push_back(LocaliseKey(key));
}

void COptionCycler::SetIndex(int index)
{
	// The empty case is taken out first because std::clamp needs an upper bound that is not below
	// the lower one, and here it would be -1.
	m_Index = m_Items.empty() ? 0 : std::clamp(index, 0, GetCount() - 1);
}

void COptionCycler::Next()
{
	m_Index = m_Index + 1 >= GetCount() ? 0 : m_Index + 1;
}

void COptionCycler::Previous()
{
	// With no items the max turns -1 into 0, so the index stays 0.
	m_Index = m_Index - 1 < 0 ? std::max(GetCount() - 1, 0) : m_Index - 1;
}

const std::string& COptionCycler::GetText() const
{
	static const std::string none;
	return m_Items.empty() ? none : m_Items[static_cast<std::size_t>(m_Index)];
}
