/*
 * Keeps the outliner's list box in step with the rows its categories own. FillList empties the
 * list and adds the rows again in category order. Rebuild changes it in place: it collects the
 * current objects, sweeps out rows whose object is gone, adds rows for new ones and carries the
 * total height along. Sweeping must come before inserting, because the keys it keeps decide which
 * objects still need a row. Both end with TellShownRows, so that visible rows bring their marks up
 * to date.
 */
#include "panels/Outliner.h"

#include "gui/ListBox.h"
#include "panels/OutlinerUnitEntry.h"

#include <algorithm>

namespace
{
	bool IsOutlinerKeyIn(const std::vector<COutliner::SObject>& objects, const CIdPair& key)
	{
		return std::any_of(objects.begin(), objects.end(), [&key](const COutliner::SObject& object) { return object.key == key; });
	}

	// A header reports category 0 and holds the titled category in its key, so both are compared;
	// an entry's key alone could equal a category number.
	bool IsHeaderOf(const CWindowHandle* row, int category)
	{
		const auto* entry = dynamic_cast<const COutlinerEntry*>(row);
		return entry != nullptr && entry->GetCategory() == 0 && entry->GetKey() == CIdPair(0, static_cast<uint32_t>(category));
	}
}

void COutliner::FillList()
{
	CListBox* list = GetList();
	if (list == nullptr)
		return;
	list->RemoveAllItems();
	int height = 0;
	for (int number = 1; number < CATEGORY_COUNT; ++number)
	{
		const COutlinerCategory& category = m_Categories[static_cast<std::size_t>(number)];
		if (!category.IsShown() || category.GetEntries().empty())
			continue;
		if (COutlinerEntry* header = FindHeader(number))
		{
			list->AddItem(header, false);
			height += header->GetSize().y;
		}
		for (const auto& entry : category.GetEntries())
		{
			list->AddItem(entry.get(), false);
			height += entry->GetSize().y;
		}
	}
	SizeList(height);
	list->Refresh();
	TellShownRows();
}

void COutliner::TellShownRows() const
{
	// The cast relies on the list holding nothing but COutlinerEntry rows.
	for (CWindowHandle* row : GetList()->GetRows())
		if (row->IsShown())
			static_cast<COutlinerEntry*>(row)->OnShown();
}

int COutliner::SweepCategory(COutlinerCategory& category, const std::vector<SObject>& objects, std::vector<CIdPair>& kept)
{
	CListBox& list = *GetList();
	int removed = 0;
	for (std::size_t index = 0; index < category.GetEntries().size();)
	{
		COutlinerEntry* entry = category.GetEntries()[index].get();
		if (category.IsEnabled() && IsOutlinerKeyIn(objects, entry->GetKey()))
		{
			entry->Update();
			const auto* unitEntry = dynamic_cast<const COutlinerUnitEntry*>(entry);
			if (unitEntry == nullptr || unitEntry->GetUnit() != nullptr)
				kept.push_back(entry->GetKey());
			++index;
			continue;
		}
		// The row leaves the list and gives its height before TakeEntry drops it from the
		// category; index stays, since the next entry moves into its place.
		list.RemoveItem(entry, false);
		removed += entry->GetSize().y;
		category.TakeEntry(index);
	}
	return removed;
}

void COutliner::RemoveHeader(int category)
{
	CListBox& list = *GetList();
	// A copy, because RemoveItem changes the list's rows during the loop.
	const std::vector<CWindowHandle*> rows = list.GetRows();
	for (CWindowHandle* row : rows)
		if (IsHeaderOf(row, category))
		{
			row->Hide();
			list.RemoveItem(row, true);
		}
}

void COutliner::Rebuild()
{
	CListBox* list = GetList();
	if (!IsOpen() || list == nullptr)
		return;
	// The height is adjusted, not summed anew: content of 200 with a row of 20 removed and two of
	// 20 added gives 220.
	int height = list->GetItemCount() > 0 ? list->GetContentSize().y : 0;
	bool changed = false;
	const CCollection collection = Collect();
	for (int number = 1; number < CATEGORY_COUNT; ++number)
	{
		COutlinerCategory& category = m_Categories[static_cast<std::size_t>(number)];
		const std::vector<SObject>& objects = collection[static_cast<std::size_t>(number)];
		std::vector<CIdPair> kept;
		// IsShown still tells the state of the previous pass: a category just switched off is
		// swept empty here, one just switched on gets its rows below.
		if (category.IsShown())
		{
			const int removed = SweepCategory(category, objects, kept);
			height -= removed;
			changed = changed || removed > 0;
			if (category.GetEntries().empty() || !category.IsEnabled())
				RemoveHeader(number);
		}
		if (category.IsEnabled())
		{
			std::vector<COutlinerEntry*> added;
			for (const SObject& object : objects)
				if (std::find(kept.begin(), kept.end(), object.key) == kept.end())
					added.push_back(category.AddEntry(MakeEntry(number, object)));
			height += InsertCategoryEntries(number, added);
			// An enabled category other than 13 asks for a refresh in each pass; the player rows
			// do so only after a removal or addition.
			changed = changed || number != 13 || !added.empty();
		}
		category.SetShown(category.IsEnabled());
	}
	SizeList(height);
	if (changed)
		list->Refresh();
	TellShownRows();
}

COutliner::SInsertPosition COutliner::FindInsertPosition(int category) const
{
	SInsertPosition position;
	const std::vector<CWindowHandle*>& rows = GetList()->GetRows();
	bool inBlock = false;
	// The position becomes the first row after the category's block. Headers report 0, so with row
	// categories 0, 3, 3, 0, 6 a search for 3 yields the second header.
	for (const CWindowHandle* row : rows)
	{
		if (IsHeaderOf(row, category))
			position.hasHeader = true;
		const auto* entry = dynamic_cast<const COutlinerEntry*>(row);
		const int rowCategory = entry != nullptr ? entry->GetCategory() : -1;
		if (rowCategory == category)
			inBlock = true;
		else if (inBlock && position.before == nullptr)
			position.before = row;
	}
	return position;
}

int COutliner::InsertCategoryEntries(int category, const std::vector<COutlinerEntry*>& rows)
{
	if (rows.empty())
		return 0;
	CListBox& list = *GetList();
	COutlinerEntry* header = FindHeader(category);
	int height = 0;
	const auto append = [&list, &height](COutlinerEntry* row) {
		list.AddItem(row, false);
		height += row->GetSize().y;
	};
	if (list.GetItemCount() == 0)
	{
		if (header != nullptr)
			append(header);
		for (COutlinerEntry* row : rows)
			append(row);
		return height;
	}
	const SInsertPosition position = FindInsertPosition(category);
	if (position.before != nullptr)
	{
		for (COutlinerEntry* row : rows)
		{
			list.InsertItemBefore(row, position.before, false);
			height += row->GetSize().y;
		}
		return height;
	}
	// Here the block is either last in the list, or absent and started at the end with its header.
	if (header != nullptr && !position.hasHeader)
		append(header);
	for (COutlinerEntry* row : rows)
		append(row);
	return height;
}
