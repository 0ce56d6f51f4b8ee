/*
 * Packs copies of small text textures into shared pages. A page is cut into horizontal shelves,
 * each in use for one text height, and a shelf keeps its free spans sorted from left to right.
 * Store finds a shelf, takes a span and copies the texels; Release gives the span back and joins
 * shelves that have emptied. Slots name their shelf by index and carry a generation, so entries of
 * the shelf list are reused in place and slots from before a device loss are merely reset.
 */
#include "graphics/TextAtlas.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>

#include "graphics/RenderDevice.h"
#include "graphics/Surface.h"
#include "graphics/TextTargetScope.h"

int CTextAtlas::GetUsedSlotCount() const
{
	int used = 0;
	for (const SShelf& shelf : m_Shelves)
		used += shelf.used;
	return used;
}

bool CTextAtlas::Store(CRenderDevice& device, CTexture& texture, SSlot& slot)
{
	// Letting go first makes the old room available to the new text, and leaves the slot empty if
	// anything below fails.
	Release(slot);
	SSurfaceDesc desc;
	if (Failed(texture.GetLevelDesc(0, desc)) || desc.width == 0 || desc.height == 0 || desc.width > MAX_SLOT_WIDTH ||
		desc.height > MAX_SLOT_HEIGHT)
		return false;
	const int width = static_cast<int>(desc.width);
	const int height = static_cast<int>(desc.height);
	const int shelfIndex = FindShelf(device, width, height);
	if (shelfIndex < 0)
		return false;
	SShelf& shelf = m_Shelves[static_cast<size_t>(shelfIndex)];
	SSlot placed;
	placed.page = m_Pages[static_cast<size_t>(shelf.page)].texture.Get();
	placed.x = TakeSpan(shelf, width);
	placed.y = shelf.y;
	placed.width = width;
	placed.height = height;
	placed.shelf = shelfIndex;
	placed.generation = m_Generation;
	// Counted before the copy, so that a failed copy can be undone by a plain Release, which
	// returns both the span and the count.
	++shelf.used;
	if (!CopyIntoPage(device, texture, placed))
	{
		Release(placed);
		return false;
	}
	slot = placed;
	return true;
}

void CTextAtlas::Release(SSlot& slot)
{
	// A slot of an older generation names a shelf that is gone; giving its span back would free
	// room that another text may now hold.
	if (slot.IsHeld() && slot.generation == m_Generation && slot.shelf >= 0 && static_cast<size_t>(slot.shelf) < m_Shelves.size())
	{
		SShelf& shelf = m_Shelves[static_cast<size_t>(slot.shelf)];
		GiveSpan(shelf, slot.x, slot.width);
		if (--shelf.used == 0)
		{
			// Height 0 marks a shelf as free for any height its room allows.
			shelf.height = 0;
			MergeFreeShelves(shelf.page);
		}
	}
	slot = SSlot{};
}

int CTextAtlas::TakeSpan(SShelf& shelf, int width)
{
	// The first span wide enough is used from its left end. Each text takes its gap on the right
	// with it, and a shelf's first span starts after a gap, so there is spare room on both sides.
	for (auto span = shelf.free.begin(); span != shelf.free.end(); ++span)
		if (span->end - span->start >= width + GAP)
		{
			const int x = span->start;
			span->start += width + GAP;
			if (span->start == span->end)
				shelf.free.erase(span);
			return x;
		}
	return -1;
}

void CTextAtlas::GiveSpan(SShelf& shelf, int x, int width)
{
	const int end = x + width + GAP;
	// Finds the first span beyond the returned one, which keeps the list sorted. Touching
	// neighbours are joined: with 10 to 20 and 50 to 80 free, returning 20 to 50 leaves one span
	// from 10 to 80.
	const auto next = std::find_if(shelf.free.begin(), shelf.free.end(), [x](const SSpan& span) { return span.start > x; });
	const bool joinsNext = next != shelf.free.end() && next->start == end;
	const bool joinsPrevious = next != shelf.free.begin() && std::prev(next)->end == x;
	if (joinsPrevious && joinsNext)
	{
		std::prev(next)->end = next->end;
		shelf.free.erase(next);
	}
	else if (joinsPrevious)
		std::prev(next)->end = end;
	else if (joinsNext)
		next->start = x;
	else
		shelf.free.insert(next, SSpan{x, end});
}

int CTextAtlas::FindShelf(CRenderDevice& device, int width, int height)
{
	const auto hasRoom = [width](const SShelf& shelf) {
		return std::any_of(shelf.free.begin(), shelf.free.end(), [width](const SSpan& span) { return span.end - span.start >= width + GAP; });
	};
	// The free shelf of least room that takes the height.
	int freeShelf = -1;
	for (size_t i = 0; i < m_Shelves.size(); ++i)
	{
		const SShelf& shelf = m_Shelves[i];
		if (shelf.page < 0)
			continue;
		// A shelf already in use at exactly this height wins at once; a free shelf is only
		// remembered, and fresh rows of a page are the last resort.
		if (shelf.height == height && hasRoom(shelf))
			return static_cast<int>(i);
		if (shelf.height == 0 && shelf.room >= height + GAP && (freeShelf < 0 || shelf.room < m_Shelves[static_cast<size_t>(freeShelf)].room))
			freeShelf = static_cast<int>(i);
	}
	if (freeShelf < 0)
	{
		// Rows left on existing pages are used up before a new page is made.
		int page = 0;
		while (page < static_cast<int>(m_Pages.size()) && m_Pages[static_cast<size_t>(page)].nextShelfY + height + GAP > PAGE_SIZE)
			++page;
		if (page == static_cast<int>(m_Pages.size()) && (page == MAX_PAGES || !AddPage(device)))
			return -1;
		SPage& room = m_Pages[static_cast<size_t>(page)];
		freeShelf = NewShelf(page, room.nextShelfY, height + GAP);
		room.nextShelfY += height + GAP;
	}
	TakeShelf(freeShelf, height);
	return freeShelf;
}

void CTextAtlas::TakeShelf(int shelfIndex, int height)
{
	SShelf& shelf = m_Shelves[static_cast<size_t>(shelfIndex)];
	shelf.height = height;
	// Rows left over that could hold a text of a row stay free for the next height.
	const int rest = shelf.room - (height + GAP);
	if (rest < 1 + GAP)
		return;
	shelf.room = height + GAP;
	// Page and row are copied out first because NewShelf may grow the list and leave the shelf
	// reference dangling.
	const int page = shelf.page;
	const int y = shelf.y + shelf.room;
	NewShelf(page, y, rest);
}

int CTextAtlas::NewShelf(int page, int y, int room)
{
	SShelf shelf;
	shelf.page = page;
	shelf.y = y;
	shelf.room = room;
	shelf.free.push_back(SSpan{GAP, PAGE_SIZE});
	// An entry with a negative page has been merged away. It is filled again rather than erased,
	// since erasing would shift the indexes held by slots.
	const auto unused = std::find_if(m_Shelves.begin(), m_Shelves.end(), [](const SShelf& other) { return other.page < 0; });
	if (unused != m_Shelves.end())
	{
		*unused = std::move(shelf);
		return static_cast<int>(unused - m_Shelves.begin());
	}
	m_Shelves.push_back(std::move(shelf));
	return static_cast<int>(m_Shelves.size()) - 1;
}

void CTextAtlas::MergeFreeShelves(int page)
{
	std::vector<SShelf*> shelves;
	for (SShelf& shelf : m_Shelves)
		if (shelf.page == page)
			shelves.push_back(&shelf);
	// The page's shelves tile its rows from the top down to its next shelf's row.
	std::sort(shelves.begin(), shelves.end(), [](const SShelf* a, const SShelf* b) { return a->y < b->y; });
	SShelf* previous = nullptr;
	for (SShelf* shelf : shelves)
	{
		// The upper shelf takes in the rows of the free one below and stays the previous one, so a
		// whole run of free shelves ends up in it.
		if (shelf->height == 0 && previous != nullptr && previous->height == 0)
		{
			previous->room += shelf->room;
			shelf->page = -1;
			continue;
		}
		previous = shelf;
	}
	if (previous != nullptr && previous->height == 0)
	{
		// A free shelf at the bottom goes back to the page's uncut rows, where a shelf of any
		// fitting height can start again.
		m_Pages[static_cast<size_t>(page)].nextShelfY = previous->y;
		previous->page = -1;
	}
}

bool CTextAtlas::AddPage(CRenderDevice& device)
{
	SPage page;
	if (Failed(device.CreateTexture(PAGE_SIZE, PAGE_SIZE, 1, 0, FORMAT_A8R8G8B8, POOL_MANAGED, page.texture.Receive())) || !page.texture)
		return false;
	SLockedRect locked;
	if (Failed(page.texture->LockRect(0, locked, nullptr, 0)))
		return false;
	// The gaps hold what a text texture holds around its text.
	for (int row = 0; row < PAGE_SIZE; ++row)
	{
		auto* texels = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.bits) + static_cast<ptrdiff_t>(row) * locked.pitch);
		std::fill(texels, texels + PAGE_SIZE, CTextTargetScope::CLEAR_COLOR);
	}
	page.texture->UnlockRect(0);
	// The page joins the list only once it is filled, so a failure above leaves the atlas as it
	// was.
	m_Pages.push_back(std::move(page));
	return true;
}

bool CTextAtlas::CopyIntoPage(CRenderDevice& device, CTexture& texture, const SSlot& slot)
{
	const CResourceRef<CSurface> from(texture.GetSurfaceLevel(0));
	const CResourceRef<CSurface> to(slot.page->GetSurfaceLevel(0));
	if (!from || !to)
		return false;
	// The text, then the texels around it, which repeat its edges and corners, so that filtering at an edge reads what
	// a texture clamped at its edges would.
	const int x = slot.x;
	const int y = slot.y;
	const int w = slot.width;
	const int h = slot.height;
	// For a text 30 wide at column 10, its column 0 is repeated at column 9 and its column 29 at
	// column 40. The gaps have to be wide enough for these extra texels.
	const SRect copies[][2] = {{{0, 0, w, h}, {x, y, x + w, y + h}}, {{0, 0, 1, h}, {x - 1, y, x, y + h}},
		{{w - 1, 0, w, h}, {x + w, y, x + w + 1, y + h}}, {{0, 0, w, 1}, {x, y - 1, x + w, y}}, {{0, h - 1, w, h}, {x, y + h, x + w, y + h + 1}},
		{{0, 0, 1, 1}, {x - 1, y - 1, x, y}}, {{w - 1, 0, w, 1}, {x + w, y - 1, x + w + 1, y}}, {{0, h - 1, 1, h}, {x - 1, y + h, x, y + h + 1}},
		{{w - 1, h - 1, w, h}, {x + w, y + h, x + w + 1, y + h + 1}}};
	// Source and target rectangles are equal in size, so texels go over one to one without
	// filtering.
	for (const auto& copy : copies)
		if (Failed(device.StretchRect(from.Get(), &copy[0], to.Get(), &copy[1], TEXF_NONE)))
			return false;
	return true;
}

void CTextAtlas::OnLostDevice()
{
	m_Pages.clear();
	m_Shelves.clear();
	// Slots handed out earlier now fail Release's generation check, so they cannot touch shelves
	// made after this.
	++m_Generation;
}
