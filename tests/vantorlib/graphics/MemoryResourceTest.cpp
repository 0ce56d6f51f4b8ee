/*
 * Exercises buffers, textures and surfaces kept in plain memory, together with the layout
 * arithmetic for vertex format codes. Each resource is created directly and then locked, measured
 * or released, with no graphics object involved. The lock tests compare returned pointers and
 * pitches with hand-worked offsets, and refused calls show up as a null pointer or
 * RESULT_INVALID_CALL.
 */
#include <gtest/gtest.h>

#include "graphics/MemoryBuffer.h"
#include "graphics/MemoryTexture.h"
#include "graphics/ResourceRef.h"
#include "graphics/VertexFormat.h"

TEST(MemoryResource, BufferLocksOnlyRangesInsideItOnceAtATime)
{
	CResourceRef<CMemoryVertexBuffer> buffer(new CMemoryVertexBuffer(SBufferDesc{100, 0, POOL_MANAGED, FVF_XYZ}, "VertexBuffer", nullptr));
	// The range would end at 110, past the 100 bytes.
	EXPECT_EQ(buffer->Lock(90, 20, 0), nullptr);
	// Offset 101 is already outside, even with a size of 0.
	EXPECT_EQ(buffer->Lock(101, 0, 0), nullptr);
	uint8_t* whole = static_cast<uint8_t*>(buffer->Lock(0, 0, 0));
	ASSERT_NE(whole, nullptr);
	// The whole buffer is still locked, so a second lock is refused until Unlock.
	EXPECT_EQ(buffer->Lock(0, 4, 0), nullptr);
	whole[99] = 7;
	EXPECT_EQ(buffer->Unlock(), RESULT_OK);
	EXPECT_EQ(buffer->Unlock(), RESULT_INVALID_CALL);
	// A size of 0 means up to the end, so this locks bytes 96 to 99 and tail[3] is the byte
	// written above.
	uint8_t* tail = static_cast<uint8_t*>(buffer->Lock(96, 0, LOCK_READONLY));
	ASSERT_NE(tail, nullptr);
	EXPECT_EQ(tail[3], 7);
	buffer->Unlock();
}

TEST(MemoryResource, TextureChainsHalveDownToOnePixel)
{
	SSurfaceDesc top;
	top.format = FORMAT_A8R8G8B8;
	top.width = 64;
	top.height = 16;
	// Zero levels asks for the full chain. The width goes 64, 32, 16, 8, 4, 2, 1, which makes
	// seven; the height reaches 1 at level 4 and stays there instead of becoming 0.
	CResourceRef<CMemoryTexture> texture(new CMemoryTexture(top, 0, nullptr));
	ASSERT_EQ(texture->GetLevelCount(), 7u);
	SSurfaceDesc desc;
	ASSERT_EQ(texture->GetLevelDesc(3, desc), RESULT_OK);
	EXPECT_EQ(desc.width, 8u);
	EXPECT_EQ(desc.height, 2u);
	ASSERT_EQ(texture->GetLevelDesc(6, desc), RESULT_OK);
	EXPECT_EQ(desc.width, 1u);
	EXPECT_EQ(desc.height, 1u);
	EXPECT_EQ(texture->GetLevelDesc(7, desc), RESULT_INVALID_CALL);
	EXPECT_EQ(texture->GetSurfaceLevel(7), nullptr);
}

TEST(MemoryResource, LevelsCountTheirReferencesOnTheTexture)
{
	SSurfaceDesc top;
	top.format = FORMAT_L8;
	top.width = 4;
	top.height = 4;
	CMemoryTexture* texture = new CMemoryTexture(top, 1, nullptr);
	CSurface* level = texture->GetSurfaceLevel(0);
	// The creator's reference goes first. The level's reference is counted on the texture, so 1
	// remains and the texture lives on until the level is released.
	EXPECT_EQ(texture->Release(), 1u);
	EXPECT_EQ(level->Release(), 0u);
}

// Compressed formats are addressed in 4x4 blocks of 8 bytes for DXT1 and 16 for DXT5. In the DXT1
// case top 8 is block row 2 and left 4 is block 1, giving 2 * 32 + 8. A width of 6 rounds up to
// two blocks, and a right edge of 6 is allowed because the surface ends there.
TEST(MemoryResource, LockedRectanglesPointIntoTheRows)
{
	struct
	{
		EFormat format;
		uint32_t width;
		SRect rect;
		int32_t pitch;
		ptrdiff_t offset;
	} cases[] = {
		{FORMAT_A8R8G8B8, 16, {2, 3, 4, 5}, 64, 3 * 64 + 2 * 4},
		{FORMAT_A8L8, 10, {1, 1, 2, 2}, 20, 20 + 2},
		{FORMAT_DXT1, 16, {4, 8, 8, 12}, 32, 2 * 32 + 8},
		{FORMAT_DXT5, 6, {4, 0, 6, 4}, 32, 16},
	};
	for (const auto& c : cases)
	{
		CResourceRef<CMemorySurface> surface(new CMemorySurface(nullptr, SSurfaceDesc{c.format, 0, POOL_SYSTEMMEM, c.width, 16}, nullptr));
		SLockedRect locked;
		ASSERT_EQ(surface->LockRect(locked, &c.rect, 0), RESULT_OK) << c.format;
		EXPECT_EQ(locked.pitch, c.pitch) << c.format;
		EXPECT_EQ(static_cast<uint8_t*>(locked.bits) - surface->GetBytes(), c.offset) << c.format;
		surface->UnlockRect();
	}
	CResourceRef<CMemorySurface> compressed(new CMemorySurface(nullptr, SSurfaceDesc{FORMAT_DXT1, 0, POOL_SYSTEMMEM, 16, 16}, nullptr));
	// Left 2 falls inside a block, which has no address of its own.
	const SRect unaligned{2, 0, 6, 4};
	SLockedRect locked;
	EXPECT_EQ(compressed->LockRect(locked, &unaligned, 0), RESULT_INVALID_CALL);
	const SRect outside{0, 0, 17, 4};
	EXPECT_EQ(compressed->LockRect(locked, &outside, 0), RESULT_INVALID_CALL);
}

// A position takes 12 bytes, a normal 12, a colour or point size 4, and a texture set 8 unless its
// size is given. XYZB2 adds two weights as one field: 12 + 8 + 12 = 32 bytes in three fields.
TEST(VertexFormat, SizesAndFieldsFollowTheFormatCode)
{
	struct
	{
		uint32_t fvf;
		uint32_t size;
		size_t fields;
	} cases[] = {
		{FVF_XYZ | FVF_TEX1, 20, 2},
		{FVF_XYZ | FVF_DIFFUSE | FVF_TEX1, 24, 3},
		{FVF_XYZ | FVF_NORMAL | FVF_DIFFUSE | FVF_TEX1, 36, 4},
		{FVF_XYZ | FVF_NORMAL | FVF_TEX2, 40, 4},
		{FVF_XYZRHW | FVF_DIFFUSE, 20, 2},
		{FVF_XYZB2 | FVF_NORMAL, 32, 3},
		{FVF_XYZB5, 32, 2},
		{FVF_XYZ | FVF_PSIZE | FVF_SPECULAR, 20, 3},
		{FVF_XYZ | FVF_TEX2 | FvfTexCoordSize3(0) | FvfTexCoordSize1(1), 28, 3},
		{FVF_XYZ | FVF_TEX1 | FvfTexCoordSize4(0), 28, 2},
	};
	for (const auto& c : cases)
	{
		EXPECT_EQ(GetFvfVertexSize(c.fvf), c.size) << std::hex << c.fvf;
		EXPECT_EQ(GetFvfElements(c.fvf).size(), c.fields) << std::hex << c.fvf;
	}
	const std::vector<SVertexElement> rhw = GetFvfElements(FVF_XYZRHW | FVF_DIFFUSE | FVF_SPECULAR);
	EXPECT_EQ(rhw[0].usage, DECLUSAGE_POSITIONT);
	// Diffuse and specular share the colour usage, and index 1 marks the specular one. It starts
	// at 20, after 16 bytes of position and 4 of diffuse.
	EXPECT_EQ(rhw[2].usage, DECLUSAGE_COLOR);
	EXPECT_EQ(rhw[2].usageIndex, 1);
	EXPECT_EQ(rhw[2].offset, 20);
}
