/*
 * Edits the ordered list of contributors, at once when it is unlocked and by marking positions
 * when it is locked. Unlock then erases the marked positions.
 */
#include "rules/ModifierContributors.h"

#include <algorithm>
#include <functional>
#include <iterator>

CModifierContributors& CModifierContributors::operator=(const CModifierContributors& source)
{
	if (this != &source)
	{
		m_Values = source.m_Values;
		// Marks are positions in the old entries and mean nothing in the new ones; the lock state
		// stays.
		m_Marked.clear();
	}
	return *this;
}

bool CModifierContributors::RemoveValue(const CModifier* contributor)
{
	const auto at = std::find(m_Values.begin(), m_Values.end(), contributor);
	if (at == m_Values.end())
		return false;
	if (!m_Locked)
	{
		m_Values.erase(at);
		return true;
	}
	const auto index = static_cast<std::size_t>(std::distance(m_Values.begin(), at));
	// A position marked twice would make Unlock erase a neighbouring entry too.
	if (std::find(m_Marked.begin(), m_Marked.end(), index) == m_Marked.end())
		m_Marked.push_back(index);
	return true;
}

void CModifierContributors::ListClear()
{
	m_Values.clear();
	m_Marked.clear();
}

void CModifierContributors::Unlock()
{
	m_Locked = false;
	// From the last position back, so that the positions still to erase stay where they were.
	std::sort(m_Marked.begin(), m_Marked.end(), std::greater<>());
	// With 1 and 3 marked, erasing 3 first leaves 1 valid.
	for (const std::size_t index : m_Marked)
		m_Values.erase(m_Values.begin() + static_cast<std::ptrdiff_t>(index));
	m_Marked.clear();
}
