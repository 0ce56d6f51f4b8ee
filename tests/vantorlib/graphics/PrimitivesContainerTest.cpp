/*
 * Checks the device calls CPrimitivesContainer makes, and at the end the pixels it draws. Most
 * tests hand the container a recording device, clear the log once the buffers exist and then
 * compare the text of what Draw or a lock wrote. Scripted failures show what the container logs
 * and still draws when a buffer cannot be made. The last test fills four containers through Fill
 * and compares the screen with a stored image.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "CapturedLog.h"
#include "PixelFixture.h"
#include "core/LogChannels.h"
#include "graphics/PrimitivesContainer.h"
#include "graphics/RecordingRenderDevice.h"

namespace
{
	SPresentParameters SmallScreen()
	{
		SPresentParameters parameters;
		parameters.backBufferWidth = 64;
		parameters.backBufferHeight = 64;
		return parameters;
	}

	// The draw call the container makes for its vertices and indices, as the device logs it.
	std::string DrawCallOf(int kind, int vertices, int indices)
	{
		CRecordingRenderDevice device(SmallScreen());
		CPrimitivesContainer container;
		container.SetPrimitiveKind(kind);
		container.CreateVertices(&device, vertices, 20, FVF_XYZ | FVF_TEX1, false, false);
		if (indices > 0)
			container.CreateIndices(&device, indices, true);
		// Clearing drops the lines of the buffer creation, so the log holds only what Draw wrote;
		// the draw call is its last line, after the state it sets.
		device.GetCalls().Clear();
		container.Draw(&device);
		return device.GetCalls().GetCalls().back();
	}
}

TEST(PrimitivesContainer, DrawsTheTrianglesItsVerticesOrIndicesMake)
{
	// A list makes a triangle of every three elements, a strip or a fan makes two fewer than it
	// has elements. The indices count when there are any: 6 vertices give 2 triangles, but with 9
	// indices 3; a fan of 5 gives 5 - 2 = 3. In an indexed line the third number is the vertex
	// count and the last the triangle count.
	struct
	{
		int kind;
		int vertices;
		int indices;
		const char* draw;
	} cases[] = {
		{CPrimitivesContainer::KIND_LIST, 6, 0, "DrawPrimitive TRIANGLELIST 0 2"},
		{CPrimitivesContainer::KIND_LIST, 6, 9, "DrawIndexedPrimitive TRIANGLELIST 0 0 6 0 3"},
		{CPrimitivesContainer::KIND_STRIP, 5, 0, "DrawPrimitive TRIANGLESTRIP 0 3"},
		{CPrimitivesContainer::KIND_FAN, 5, 0, "DrawPrimitive TRIANGLEFAN 0 3"},
		{CPrimitivesContainer::KIND_FAN, 5, 5, "DrawIndexedPrimitive TRIANGLEFAN 0 0 5 0 3"},
	};
	for (const auto& c : cases)
		EXPECT_EQ(DrawCallOf(c.kind, c.vertices, c.indices), c.draw) << c.kind << " " << c.vertices << " " << c.indices;
}

TEST(PrimitivesContainer, SetsItsFormatStreamAndIndicesBeforeDrawing)
{
	CRecordingRenderDevice device(SmallScreen());
	CPrimitivesContainer container;
	container.CreateVertices(&device, 3, 20, FVF_XYZ | FVF_TEX1, false, false);
	device.GetCalls().Clear();
	container.Draw(&device);
	// The stride of 20 is three position floats and two texture coordinates. Without an index
	// buffer the container still sets null indices, so none stay bound from an earlier draw.
	EXPECT_EQ(device.GetCalls().GetCalls(), (std::vector<std::string>{"SetFVF 0x102", "SetStreamSource 0 set 0 20", "SetIndices null",
		"DrawPrimitive TRIANGLELIST 0 1"}));
	// The log is not cleared between the two draws, so both are counted, and neither may use a
	// vertex declaration, since the container was made from an FVF.
	container.Draw(&device);
	EXPECT_EQ(device.GetCalls().Count("Draw"), 2);
	EXPECT_EQ(device.GetCalls().Count("SetVertexDeclaration"), 0);
}

TEST(PrimitivesContainer, LocksDynamicBuffersThatKeepNothingWithDiscard)
{
	struct
	{
		bool dynamic;
		bool keep;
		uint32_t usage;
		uint32_t flags;
	} cases[] = {
		{true, false, USAGE_WRITEONLY | USAGE_DYNAMIC, LOCK_DISCARD},
		{true, true, USAGE_WRITEONLY | USAGE_DYNAMIC, 0},
		{false, false, USAGE_WRITEONLY, 0},
	};
	// Discard needs both conditions, a dynamic buffer and contents that need not be kept; the two
	// other cases lock with no flags at all.
	for (const auto& c : cases)
	{
		CRecordingRenderDevice device(SmallScreen());
		CPrimitivesContainer container;
		container.SetManaged(true);
		container.CreateVertices(&device, 4, 24, FVF_XYZ | FVF_DIFFUSE | FVF_TEX1, c.dynamic, c.keep);
		// The length is 4 vertices of 24 bytes, 96. The log writes the usage in decimal and the
		// format in hex.
		EXPECT_TRUE(device.GetCalls().Contains("CreateVertexBuffer 96 " + std::to_string(c.usage) + " 0x142 1"));
		ASSERT_NE(container.LockVertices(), nullptr);
		container.UnlockVertices();
		EXPECT_TRUE(device.GetCalls().Contains("VertexBuffer.Lock 0 0 " + std::to_string(c.flags))) << c.dynamic << c.keep;
	}
}

TEST(PrimitivesContainer, WithoutBuffersLocksNothingDrawsNothingAndReleasesTwice)
{
	CRecordingRenderDevice device(SmallScreen());
	CPrimitivesContainer container;
	EXPECT_EQ(container.LockVertices(), nullptr);
	container.Draw(&device);
	// Without a vertex buffer Draw returns before it touches the device, so not even a state is
	// set.
	EXPECT_EQ(device.GetCalls().GetCalls().size(), 0u);

	container.CreateVertices(&device, 6, 20, FVF_XYZ | FVF_TEX1, false, false);
	container.CreateIndices(&device, 6, true);
	container.Release();
	// A second Release must find nothing left to let go of.
	container.Release();
	EXPECT_EQ(container.GetVertexBuffer(), nullptr);
	EXPECT_EQ(container.GetIndexBuffer(), nullptr);
	EXPECT_EQ(container.GetVertexCount(), 0);
	EXPECT_EQ(container.GetPrimitiveCount(), 0);
	EXPECT_EQ(container.GetFVF(), 0u);
	// Release resets the counts and the format but leaves the stride at its last value; only the
	// failed creation tested below shows a stride of 0.
	EXPECT_EQ(container.GetStride(), 20);
	EXPECT_EQ(container.LockVertices(), nullptr);
}

TEST(PrimitivesContainer, AFailedVertexBufferIsLoggedAndLeavesNothingToDraw)
{
	CCapturedLog log;
	CRecordingRenderDevice device(SmallScreen());
	device.FailNext("CreateVertexBuffer", RESULT_OUT_OF_VIDEO_MEMORY);
	CPrimitivesContainer container;
	container.SetManaged(true);
	container.CreateVertices(&device, 4, 20, FVF_XYZ | FVF_TEX1, true, false);
	const std::string code = std::to_string(RESULT_OUT_OF_VIDEO_MEMORY);
	// The numbers after the result code are the usage, the vertex count, the stride and the
	// format: 520 is write-only with dynamic, 8 + 512, and 258 is 0x102 in decimal.
	EXPECT_EQ(log.On(LOG_VANTOR_ERROR), (std::vector<std::string>{"Error create vertices " + code + " 520 4 20 258\n", "managed\n",
		"dynamic" + code + "520\n"}));
	// After the failure the container asks the device for its cooperative level, and that is the
	// last call it makes.
	EXPECT_EQ(device.GetCalls().GetCalls().back(), "TestCooperativeLevel");
	EXPECT_EQ(container.GetVertexCount(), 0);
	EXPECT_EQ(container.GetStride(), 0);
	device.GetCalls().Clear();
	container.Draw(&device);
	EXPECT_EQ(device.GetCalls().GetCalls().size(), 0u);
}

TEST(PrimitivesContainer, AFailedIndexBufferIsLoggedAndDrawsUnindexed)
{
	CCapturedLog log;
	CRecordingRenderDevice device(SmallScreen());
	CPrimitivesContainer container;
	container.CreateVertices(&device, 6, 20, FVF_XYZ | FVF_TEX1, false, false);
	device.FailNext("CreateIndexBuffer", RESULT_OUT_OF_MEMORY);
	container.CreateIndices(&device, 6, true);
	EXPECT_EQ(log.On(LOG_VANTOR_ERROR), (std::vector<std::string>{"HRESULT: " + std::to_string(RESULT_OUT_OF_MEMORY) + "\n",
		"Error create indices 6\n", "shorts\n"}));
	device.GetCalls().Clear();
	container.Draw(&device);
	// The vertex buffer is untouched by the failed index buffer, so the count falls back to the
	// vertices: 6 / 3 = 2 triangles.
	EXPECT_EQ(device.GetCalls().GetCalls().back(), "DrawPrimitive TRIANGLELIST 0 2");
}

TEST(PrimitivesContainer, HoldsAReferenceOfItsOwnToTheDeclaration)
{
	CRecordingRenderDevice device(SmallScreen());
	const SVertexElement elements[] = {{0, 0, DECLTYPE_FLOAT3, DECLUSAGE_POSITION, 0}};
	CVertexDeclaration* declaration = nullptr;
	ASSERT_EQ(device.CreateVertexDeclaration(elements, 1, &declaration), RESULT_OK);
	CPrimitivesContainer container;
	container.CreateVerticesWithDeclaration(declaration, &device, 3, 12, 0, false, false);
	// Release answers the references left; the one remaining is the container's, so the
	// declaration outlives the test's own reference and can still be bound below.
	EXPECT_EQ(declaration->Release(), 1u);
	device.GetCalls().Clear();
	container.Draw(&device);
	EXPECT_EQ(device.GetCalls().GetCalls().front(), "SetVertexDeclaration set");
	container.Release();
}

namespace
{
	// The members must stay in this order and unpadded, 20 bytes in all, because Fill copies them
	// raw into a buffer of the format FVF_XYZRHW | FVF_DIFFUSE and uses sizeof as its stride.
	struct SScreenVertex
	{
		float x, y, z, rhw;
		uint32_t colour;
	};

	// Fills a container with the vertices, of the kind, indexed when indices are given.
	void Fill(CPrimitivesContainer& container, CRenderDevice& device, int kind, const std::vector<SScreenVertex>& vertices,
		const std::vector<uint16_t>& indices)
	{
		container.SetPrimitiveKind(kind);
		container.CreateVertices(&device, static_cast<int>(vertices.size()), sizeof(SScreenVertex), FVF_XYZRHW | FVF_DIFFUSE, false, false);
		std::memcpy(container.LockVertices(), vertices.data(), vertices.size() * sizeof(SScreenVertex));
		container.UnlockVertices();
		if (indices.empty())
			return;
		container.CreateIndices(&device, static_cast<int>(indices.size()), true);
		// The indices are copied as 16-bit values, which matches the true passed to CreateIndices
		// for short indices.
		std::memcpy(container.GetIndexBuffer()->Lock(0, 0, 0), indices.data(), indices.size() * sizeof(uint16_t));
		container.GetIndexBuffer()->Unlock();
	}
}

// GoogleTest does not allow TEST and TEST_F under one suite name, so the pixel test needs a
// fixture named differently from PrimitivesContainer.
class PrimitivesContainerPixels : public CPixelFixture
{
};

TEST_F(PrimitivesContainerPixels, DrawsAListAStripAndAFan)
{
	CRenderDevice& device = Device();
	device.Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF202830, 1.0f, 0);
	device.SetRenderState(RS_LIGHTING, 0);
	// With culling off the winding of a triangle cannot decide whether it shows up in the image.
	device.SetRenderState(RS_CULLMODE, CULL_NONE);
	const uint32_t red = 0xFFE04030, yellow = 0xFFF0D040, green = 0xFF40B060, blue = 0xFF3060E0, white = 0xFFFFFFFF;
	// A list of two triangles, and the same square again through six indices.
	CPrimitivesContainer list;
	Fill(list, device, CPrimitivesContainer::KIND_LIST,
		{{16, 16, 0.5f, 1, red}, {112, 16, 0.5f, 1, yellow}, {16, 112, 0.5f, 1, blue}, {112, 16, 0.5f, 1, yellow}, {112, 112, 0.5f, 1, green},
			{16, 112, 0.5f, 1, blue}},
		{});
	CPrimitivesContainer indexed;
	// Vertices 1 and 2 are the diagonal both triangles share, so four vertices do the work of the
	// list's six.
	Fill(indexed, device, CPrimitivesContainer::KIND_LIST,
		{{144, 16, 0.5f, 1, white}, {240, 16, 0.5f, 1, red}, {144, 112, 0.5f, 1, green}, {240, 112, 0.5f, 1, blue}}, {0, 1, 2, 2, 1, 3});
	// A zigzag strip of five vertices and a fan of five around its centre.
	CPrimitivesContainer strip;
	Fill(strip, device, CPrimitivesContainer::KIND_STRIP,
		{{16, 232, 0.5f, 1, red}, {40, 144, 0.5f, 1, yellow}, {64, 232, 0.5f, 1, green}, {88, 144, 0.5f, 1, blue}, {112, 232, 0.5f, 1, white}},
		{});
	CPrimitivesContainer fan;
	// The fan does not close by itself: five vertices give three triangles, above, right of and
	// below the centre, and the quarter between the last corner and the first stays background.
	Fill(fan, device, CPrimitivesContainer::KIND_FAN,
		{{192, 192, 0.5f, 1, white}, {144, 144, 0.5f, 1, red}, {240, 144, 0.5f, 1, yellow}, {240, 240, 0.5f, 1, green}, {144, 240, 0.5f, 1, blue}},
		{});
	// The four shapes lie in separate quarters of the picture, so the order of the draws does not
	// affect the result.
	for (CPrimitivesContainer* container : {&list, &indexed, &strip, &fan})
		container->Draw(&device);
	EXPECT_TRUE(MatchesReference(ReadBack(), TEST_DATA_DIR "/primitives.png"));
}
