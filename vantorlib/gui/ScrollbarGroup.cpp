/*
 * Ties a set of scrollbars to one total through a share distributor. The constructor gives each
 * scrollbar an entry there and deals out the total. Later a changed value arrives in
 * OnValueChanged, goes into its entry, and ApplyValues writes the resulting shares back. A
 * scrollbar's place in m_Scrollbars, its user value and its entry's index are the same number,
 * which links the three.
 */
#include "gui/ScrollbarGroup.h"

#include <algorithm>
#include <cctype>

#include "core/Clock.h"
#include "gui/GuiManager.h"
#include "gui/Scrollbar.h"

namespace
{
	bool SameScrollbarName(const std::string& a, const std::string& b)
	{
		return std::equal(a.begin(), a.end(), b.begin(), b.end(),
			[](char x, char y) { return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y)); });
	}
}

CScrollbarGroup::CScrollbarGroup(CGraphics& graphics, CGuiManager& manager, const std::vector<SScrollbarDefinition>& scrollbars, int priority,
	const CGuiType* type)
	: CGuiObject(type, &manager)
{
	int64_t total = 0;
	for (const SScrollbarDefinition& definition : scrollbars)
	{
		auto* scrollbar = new CScrollbar(graphics, manager, definition);
		manager.Register(scrollbar);
		scrollbar->Connect(this);
		const SScrollRange& range = scrollbar->GetRange();
		// Half the span in fixed point: a range of 0 to 100000 adds 50000. The 64-bit sum keeps
		// wide ranges from overflowing before the clamp below.
		total += (static_cast<int64_t>(range.max) - range.min) * 1000 / 2000;
		scrollbar->SetUserValue(static_cast<int>(m_Scrollbars.size()));
		m_Shares.AddEntry(SShareEntry{0, range.min, range.max, range.step, range.count, false});
		m_Scrollbars.emplace_back(definition.name, scrollbar);
	}
	m_Shares.SetTotal(static_cast<int32_t>(std::clamp<int64_t>(total, INT32_MIN, INT32_MAX)));
	m_Shares.Distribute();
	ApplyValues();
	SetLayer(static_cast<float>(static_cast<uint16_t>(priority)));
}

CScrollbarGroup::~CScrollbarGroup()
{
	for (const auto& [name, scrollbar] : m_Scrollbars)
		if (scrollbar != nullptr)
			scrollbar->Disconnect(this);
}

CScrollbar* CScrollbarGroup::GetScrollbar(const std::string& name) const
{
	for (const auto& [own, scrollbar] : m_Scrollbars)
		if (SameScrollbarName(own, name))
			return scrollbar;
	return nullptr;
}

float CScrollbarGroup::GetScrollbarValue(const std::string& name) const
{
	const CScrollbar* scrollbar = GetScrollbar(name);
	return scrollbar != nullptr ? scrollbar->GetValue() : 0.0f;
}

void CScrollbarGroup::HandleInput(CInputEvent& event, CMouse* mouse)
{
	(void)event;
	(void)mouse;
}

void CScrollbarGroup::ApplyValues()
{
	m_Applying = true;
	for (size_t i = 0; i < m_Scrollbars.size(); ++i)
		if (m_Scrollbars[i].second != nullptr)
			m_Scrollbars[i].second->SetValueFixed(m_Shares.GetEntries()[i].value, true, true);
	m_Applying = false;
}

void CScrollbarGroup::OnValueChanged(CScrollbar* scrollbar, int32_t value)
{
	// The writes in ApplyValues ask for notification, so they can come back here; without this
	// return each would start another redistribution midway.
	if (m_Applying)
		return;
	m_Shares.SetEntryValue(scrollbar->GetUserValue(), value);
	ApplyValues();
}

void CScrollbarGroup::OnScrollbarDeleted(CScrollbar* scrollbar)
{
	// The slot is emptied, not erased, so that later scrollbars keep the indexes their entries
	// use.
	for (auto& entry : m_Scrollbars)
		if (entry.second == scrollbar)
			entry.second = nullptr;
}
