#include "graphics/TextAtlas.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "graphics/RenderDevice.h"
#include "graphics/Surface.h"
#include "graphics/TextTargetScope.h"

int CTextAtlas::GetUsedSlotCount() const
{
	int used = 0;
	for (const SShelf& shelf : m_Shelves)
		used += shelf.used - static_cast<int>(shelf.free.size());
	return used;
}

bool CTextAtlas::Store(CRenderDevice& device, CTexture& texture, SSlot& slot)
{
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
	int index = shelf.used;
	if (!shelf.free.empty())
	{
		index = shelf.free.back();
		shelf.free.pop_back();
	}
	else
		++shelf.used;
	SSlot placed;
	placed.page = m_Pages[static_cast<size_t>(shelf.page)].texture.Get();
	placed.x = GAP + index * (width + GAP);
	placed.y = shelf.y;
	placed.width = width;
	placed.height = height;
	placed.shelf = shelfIndex;
	placed.index = index;
	placed.generation = m_Generation;
	if (!CopyIntoPage(device, texture, placed))
	{
		shelf.free.push_back(index);
		return false;
	}
	slot = placed;
	return true;
}

void CTextAtlas::Release(SSlot& slot)
{
	if (slot.IsHeld() && slot.generation == m_Generation && slot.shelf >= 0 && static_cast<size_t>(slot.shelf) < m_Shelves.size())
		m_Shelves[static_cast<size_t>(slot.shelf)].free.push_back(slot.index);
	slot = SSlot{};
}

int CTextAtlas::FindShelf(CRenderDevice& device, int width, int height)
{
	for (size_t i = 0; i < m_Shelves.size(); ++i)
	{
		const SShelf& shelf = m_Shelves[i];
		if (shelf.width == width && shelf.height == height && (!shelf.free.empty() || shelf.used < SlotsPerShelf(width)))
			return static_cast<int>(i);
	}
	int page = 0;
	while (page < static_cast<int>(m_Pages.size()) && m_Pages[static_cast<size_t>(page)].nextShelfY + height + GAP > PAGE_SIZE)
		++page;
	if (page == static_cast<int>(m_Pages.size()) && (page == MAX_PAGES || !AddPage(device)))
		return -1;
	SPage& room = m_Pages[static_cast<size_t>(page)];
	SShelf shelf;
	shelf.page = page;
	shelf.y = room.nextShelfY;
	shelf.width = width;
	shelf.height = height;
	room.nextShelfY += height + GAP;
	m_Shelves.push_back(std::move(shelf));
	return static_cast<int>(m_Shelves.size()) - 1;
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
	m_Pages.push_back(std::move(page));
	return true;
}

bool CTextAtlas::CopyIntoPage(CRenderDevice& device, CTexture& texture, const SSlot& slot)
{
	const CResourceRef<CSurface> from(texture.GetSurfaceLevel(0));
	CResourceRef<CSurface> copy;
	if (!from || Failed(device.CreateOffscreenPlainSurface(static_cast<uint32_t>(slot.width), static_cast<uint32_t>(slot.height),
					 FORMAT_A8R8G8B8, POOL_SYSTEMMEM, copy.Receive())) ||
		!copy || Failed(device.GetRenderTargetData(from.Get(), copy.Get())))
		return false;
	SLockedRect source;
	if (Failed(copy->LockRect(source, nullptr, LOCK_READONLY)))
		return false;
	// The texels around the slot repeat its edges, so that filtering at an edge reads what a texture clamped at
	// its edges would.
	const SRect area{slot.x - 1, slot.y - 1, slot.x + slot.width + 1, slot.y + slot.height + 1};
	SLockedRect target;
	const bool locked = !Failed(slot.page->LockRect(0, target, &area, 0));
	if (locked)
	{
		for (int row = -1; row <= slot.height; ++row)
		{
			const int from = std::clamp(row, 0, slot.height - 1);
			const auto* texels = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(source.bits) + static_cast<ptrdiff_t>(from) * source.pitch);
			auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target.bits) + static_cast<ptrdiff_t>(row + 1) * target.pitch);
			out[0] = texels[0];
			std::memcpy(out + 1, texels, static_cast<size_t>(slot.width) * sizeof(uint32_t));
			out[slot.width + 1] = texels[slot.width - 1];
		}
		slot.page->UnlockRect(0);
	}
	copy->UnlockRect();
	return locked;
}

void CTextAtlas::OnLostDevice()
{
	m_Pages.clear();
	m_Shelves.clear();
	++m_Generation;
}
