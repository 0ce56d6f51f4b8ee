// Animated types read from their files and caches, their frames and buffers, and the entities that play them.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "GfxFolder.h"
#include "GraphicsFixture.h"
#include "core/VirtualFileSystem.h"
#include "graphics/AnimatedType.h"
#include "graphics/AnimatedTypeEntity.h"
#include "graphics/IndexBuffer.h"
#include "graphics/RecordingRenderDevice.h"
#include "graphics/RenderObject.h"
#include "graphics/Scene.h"
#include "graphics/VertexBuffer.h"

namespace
{
// A mesh animation file of the given frames of one triangle; frame f lies at height f and carries "muzzle" at x = f.
std::string AnimationFileText(int frames, float speed, const std::string& texture, float z = 0.0f)
{
	// The effect start frame is fixed at 2, so a file needs at least three frames for its effects
	// to start.
	std::string text = "animation = {\n\tspeed = " + std::to_string(speed) + "\n\tEffectStartFrame = 2\n\ttextureFile = \"" + texture + "\"\n";
	for (int f = 0; f < frames; ++f)
	{
		// One string serves as the height of the vertices and as the locator's x, which lets a
		// test tell from either value which frame it is looking at.
		const std::string y = std::to_string(f);
		const std::string zText = std::to_string(z);
		// A vertex is eight numbers: position, normal and texture coordinates, or 32 bytes as
		// floats. The third vertex lies at z + 1, so the triangle has depth for the box tests.
		text += "\tframe = { noOfTriangles = 1 noOfVertices = 3 indices = { 0 1 2 } vertices = { 0 " + y + " " + zText + " 0 0 0 1 0 0  1 " + y + " "
			+ zText + " 0 0 0 1 1 0  0 " + y + " " + std::to_string(z + 1.0f) + " 0 0 0 1 0 1 }"
			+ " locatorname = muzzle locatormatrix = { 1 0 0 0 0 1 0 0 0 0 1 0 " + y + " 0 0 1 } }\n";
	}
	return text + "}\n";
}

// A probe carried at a locator: counts the effect starts.
class CCarriedProbe : public CGfxEntity
{
public:
	// Made without a type, as the probe is never drawn for itself but only carried.
	CCarriedProbe() : CGfxEntity(nullptr) {}
	void StartEffect() override { ++m_Starts; }
	int m_Starts = 0;
};

// Fixture for animated types on recorded calls. A test writes a mesh file into the temporary
// folder, loads a type from it with LoadType, and either takes a reference itself or places
// entities, which do so when shown. DrawOnce then renders an entity, whose draw sets the type's
// current frame.
class AnimatedTypes : public CGraphicsFixture
{
protected:
	void SetUp() override
	{
		CGraphicsFixture::SetUp();
		// A fatal failure here keeps the test body from running, so no test reads or writes files
		// without its folder.
		ASSERT_TRUE(m_Folder.IsStarted());
		MakeGraphics();
		m_Graphics->Read(*ReaderOf("lightTypes = { lightType = { name = \"MapSetLight\" light = \"DirectionalLight\" direction = { 0 -1 0 } } }"));
	}

	// The type of that name reading the file, loaded.
	CAnimatedType& LoadType(const std::string& name, const std::string& file)
	{
		m_Graphics->Read(*ReaderOf("objectTypes = { animatedType = { name = \"" + name + "\" xFile = \"" + file + "\" } }"));
		auto* type = dynamic_cast<CAnimatedType*>(m_Graphics->GetObjectType(name));
		EXPECT_NE(type, nullptr);
		type->SetLoaded(true);
		type->Load(m_Graphics.get());
		return *type;
	}

	// Shows the entity at once and remembers it for TearDown. Tests that must set something before
	// Show, or whose entity gets deleted by the graphics, create theirs directly.
	CAnimatedTypeEntity& Place(CAnimatedType& type)
	{
		auto* entity = static_cast<CAnimatedTypeEntity*>(m_Graphics->CreateObjectFromType(type, m_Scene));
		m_Entities.push_back(entity);
		entity->Show();
		return *entity;
	}

	// The entities are deleted while m_Graphics still exists, as DeleteObject needs it and the
	// scene.
	void TearDown() override
	{
		for (CRenderObject* entity : m_Entities)
			m_Graphics->DeleteObject(entity, &m_Scene);
		m_Entities.clear();
		CGraphicsFixture::TearDown();
	}

	// The per-user folder in which the binary caches are expected, kept apart from the folder
	// holding the mesh files.
	static std::filesystem::path UserFolder()
	{
		std::string folder;
		CVirtualFileSystem::GetUserFolder("GfxProbe", folder);
		return folder;
	}

	void DrawOnce(CRenderObject& object) { object.Render(m_Graphics.get(), m_Graphics->GetDevice(), &object.GetWorldMatrix(), 0.0f, 0); }

	CGfxFolder m_Folder;
	CScene m_Scene;
	std::vector<CRenderObject*> m_Entities;
};

// Takes a copy of the whole buffer, as the locked pointer is good only until Unlock and the tests
// compare the bytes after the buffer itself is gone.
std::vector<uint8_t> AnimatedBufferBytes(CVertexBuffer* buffer)
{
	const uint32_t length = buffer->GetDesc().length;
	const auto* data = static_cast<const uint8_t*>(buffer->Lock(0, 0, 0));
	std::vector<uint8_t> bytes(data, data + length);
	buffer->Unlock();
	return bytes;
}
}

TEST_F(AnimatedTypes, FrameFollowsSpeedTimesTime)
{
	m_Folder.Write("gfx/models/ten.mesh", AnimationFileText(10, 25.0f, "ten.tga"));
	CAnimatedType& type = LoadType("ten", "gfx/models/ten.mesh");
	// Taken by hand, as no entity is placed to hold one, and given back at the end.
	type.AddRef();
	ASSERT_EQ(type.GetFrameCount(), 10);
	struct
	{
		float time;
		float position;
		int frame;
	} cases[] = {{0.03f, 0.75f, 0}, {0.2f, 5.0f, 5}, {-1.0f, 0.0f, 0}, {0.5f, 12.5f, 2}, {0.0399f, 0.9975f, 0}};
	for (const auto& c : cases)
	{
		type.SetTime(c.time);
		EXPECT_NEAR(type.GetFramePosition(), c.position, 1e-4f) << c.time;
		EXPECT_EQ(type.GetCurrentFrame(), c.frame) << c.time;
	}
	type.Release();
}

TEST_F(AnimatedTypes, BoxEnclosesTheVerticesWithinItsStartingZRange)
{
	m_Folder.Write("gfx/models/low.mesh",
		"a = { frame = { noOfTriangles = 1 indices = { 0 1 2 } vertices = { 1 0 -5 0 0 0 1 0 0 2 1 5 0 0 0 1 0 0 3 2 0 0 0 0 1 0 0 } } }");
	m_Folder.Write("gfx/models/high.mesh", AnimationFileText(1, 1.0f, "", 1500.0f));
	CAnimatedType& low = LoadType("low", "gfx/models/low.mesh");
	CAnimatedType& high = LoadType("high", "gfx/models/high.mesh");
	low.AddRef();
	high.AddRef();
	EXPECT_FLOAT_EQ(low.GetBoxMin().z, -5.0f);
	EXPECT_FLOAT_EQ(low.GetBoxMax().z, 5.0f);
	// The file has x from 1 to 3 and the box runs from -3 to -1: x is mirrored on the way into the
	// type.
	EXPECT_FLOAT_EQ(low.GetBoxMin().x, -3.0f);
	EXPECT_FLOAT_EQ(low.GetBoxMax().x, -1.0f);
	// The lower bound starts at 1000 and only goes down, so vertices at 1500 and 1501 leave it at
	// 1000, while the upper bound follows them to 1501.
	EXPECT_FLOAT_EQ(high.GetBoxMin().z, 1000.0f);
	EXPECT_FLOAT_EQ(high.GetBoxMax().z, 1501.0f);
	// The answer is a mark for a hit, not a distance: the box begins at z = -5, which is 45 away
	// from the ray's start.
	EXPECT_EQ(low.IntersectRay({-2.0f, 0.5f, -50.0f}, {0.0f, 0.0f, 1.0f}, false), 1.0f);
	EXPECT_EQ(low.IntersectRay({-2.0f, 0.5f, -50.0f}, {0.0f, 0.0f, -1.0f}, false), -1.0f);
	m_Folder.Write("gfx/models/unshown.mesh", AnimationFileText(1, 1.0f, ""));
	// No reference is taken on this type, unlike the two above, and its pick gives the same -1 as
	// a miss.
	const CAnimatedType& unshown = LoadType("unshown", "gfx/models/unshown.mesh");
	EXPECT_EQ(unshown.IntersectRay({-2.0f, 0.5f, -50.0f}, {0.3f, 0.0f, 1.0f}, false), -1.0f);
	low.Release();
	high.Release();
}

TEST_F(AnimatedTypes, BuffersRebuiltAfterADeviceResetEqualTheOldOnes)
{
	m_Folder.Write("gfx/models/ten.mesh", AnimationFileText(10, 25.0f, "ten.tga"));
	CAnimatedType& type = LoadType("ten", "gfx/models/ten.mesh");
	type.AddRef();
	ASSERT_NE(type.GetVertexBuffer(), nullptr);
	// All frames share one buffer: 10 frames of 3 vertices of 32 bytes, 960 in all.
	EXPECT_EQ(type.GetVertexBuffer()->GetDesc().length, 10u * 3u * 32u);
	const std::vector<uint8_t> before = AnimatedBufferBytes(type.GetVertexBuffer());
	const SVector3 boxMin = type.GetBoxMin();
	const SVector3 boxMax = type.GetBoxMax();
	// Losing the device drops both buffers but keeps the frames that were read, from which the
	// reset fills new ones byte for byte.
	type.OnDeviceLost();
	EXPECT_EQ(type.GetVertexBuffer(), nullptr);
	EXPECT_EQ(type.GetIndexBuffer(), nullptr);
	type.OnDeviceReset();
	ASSERT_NE(type.GetVertexBuffer(), nullptr);
	ASSERT_NE(type.GetIndexBuffer(), nullptr);
	EXPECT_EQ(AnimatedBufferBytes(type.GetVertexBuffer()), before);
	EXPECT_FLOAT_EQ(type.GetBoxMin().y, boxMin.y);
	EXPECT_FLOAT_EQ(type.GetBoxMax().y, boxMax.y);
	// The last reference takes the buffers with it, although the type itself lives on.
	type.Release();
	EXPECT_EQ(type.GetVertexBuffer(), nullptr);
}

TEST_F(AnimatedTypes, FramesThatDoNotMatchTheFirstStayInsideTheBuffers)
{
	// The second frame lacks a vertex and the third has one more; indices name a vertex past the frame's and
	// the triangle count is more than the indices hold.
	m_Folder.Write("gfx/models/odd.mesh", "a = { speed = 1"
										  " frame = { noOfTriangles = 4 indices = { 0 1 7 } vertices = { 1 1 1 0 0 0 1 0 0 2 2 2 0 0 0 1 0 0 3 3 3 0 0 0 1 0 0 } }"
										  " frame = { vertices = { 4 4 4 0 0 0 1 0 0 5 5 5 0 0 0 1 0 0 } }"
										  " frame = { vertices = { 6 6 6 0 0 0 1 0 0 6 6 6 0 0 0 1 0 0 6 6 6 0 0 0 1 0 0 9 9 9 0 0 0 1 0 0 } } }");
	CAnimatedType& type = LoadType("odd", "gfx/models/odd.mesh");
	CAnimatedTypeEntity& entity = Place(type);
	ASSERT_NE(type.GetVertexBuffer(), nullptr);
	// Each frame gets the room of the first one's 3 vertices, so the length is 3 * 3 * 32 = 288
	// whatever the later frames hold.
	EXPECT_EQ(type.GetVertexBuffer()->GetDesc().length, 3u * 3u * 32u);
	// The third frame's fourth vertex, at height 9, is dropped. Had it been taken in, the box
	// would reach 9 and not 6.
	EXPECT_FLOAT_EQ(type.GetBoxMax().y, 6.0f);
	const auto* indices = static_cast<const uint16_t*>(type.GetIndexBuffer()->Lock(0, 0, 0));
	// Index 7 names no vertex of a three-vertex frame and is stored as 0.
	EXPECT_EQ(indices[2], 0);
	type.GetIndexBuffer()->Unlock();
	entity.SetTime(1.5f);
	m_System->GetCalls().Clear();
	DrawOnce(entity);
	// At speed 1 the time 1.5 shows frame 1, which starts 1 * 3 * 32 = 96 bytes into the buffer.
	EXPECT_TRUE(m_System->GetCalls().Contains("SetStreamSource 0 set 96 32"));
	// One triangle is drawn, as three indices hold no more, although the file claims four.
	EXPECT_TRUE(m_System->GetCalls().Contains("DrawIndexedPrimitive TRIANGLELIST 0 0 3 0 1"));
}

TEST_F(AnimatedTypes, TypeWithoutFramesDrawsNothing)
{
	m_Folder.Write("gfx/models/none.mesh", "a = { speed = 10 }");
	CAnimatedType& type = LoadType("none", "gfx/models/none.mesh");
	CAnimatedTypeEntity& entity = Place(type);
	// With speed 10 the position would be 30, but there is no frame count to wrap it by, so the
	// current frame stays 0 and nothing is drawn.
	entity.SetTime(3.0f);
	m_System->GetCalls().Clear();
	DrawOnce(entity);
	EXPECT_EQ(type.GetCurrentFrame(), 0);
	EXPECT_EQ(m_System->GetCalls().Count("DrawIndexedPrimitive"), 0);
}

TEST_F(AnimatedTypes, TextIsCachedInTheUserFolderAndAValidCacheIsReadInstead)
{
	m_Folder.Write("gfx/models/ten.mesh", AnimationFileText(10, 25.0f, "ten.tga"));
	CAnimatedType& first = LoadType("first", "gfx/models/ten.mesh");
	ASSERT_EQ(first.GetAnimation().GetFrames().size(), 10u);
	EXPECT_TRUE(std::filesystem::exists(UserFolder() / "gfx/models/ten.meshb"));
	EXPECT_FALSE(std::filesystem::exists("gfx/models/ten.meshb"));
	// With the text gone, the second type can get its frames only from the cache. Speed, effect
	// start frame and locators have to come through it as well.
	std::filesystem::remove("gfx/models/ten.mesh");
	CAnimatedType& second = LoadType("second", "gfx/models/ten.mesh");
	ASSERT_EQ(second.GetAnimation().GetFrames().size(), 10u);
	EXPECT_FLOAT_EQ(second.GetAnimation().GetSpeed(), 25.0f);
	EXPECT_EQ(second.GetAnimation().GetEffectStartFrame(), 2);
	EXPECT_EQ(second.GetAnimation().GetFrames()[3]->GetLocators().at("muzzle").m[3][0], 3.0f);
}

TEST_F(AnimatedTypes, RefusedCacheIsLoggedOnceAndWrittenAnewFromTheText)
{
	m_Folder.Write("gfx/models/ten.mesh", AnimationFileText(10, 25.0f, "ten.tga"));
	LoadType("first", "gfx/models/ten.mesh");
	const std::filesystem::path cache = UserFolder() / "gfx/models/ten.meshb";
	std::string bytes;
	{
		std::ifstream in(cache, std::ios::binary);
		bytes.assign(std::istreambuf_iterator<char>(in), {});
	}
	const std::string good = bytes;
	// One changed byte near the start is enough for the cache to be refused.
	bytes[6] = '\0';
	{
		std::ofstream out(cache, std::ios::binary | std::ios::trunc);
		out << bytes;
	}
	const size_t errorsBefore = m_Log.CountOn(LOG_VANTOR_ERROR);
	CAnimatedType& second = LoadType("second", "gfx/models/ten.mesh");
	EXPECT_EQ(second.GetAnimation().GetFrames().size(), 10u);
	EXPECT_EQ(m_Log.CountOn(LOG_VANTOR_ERROR), errorsBefore + 1);
	std::ifstream in(cache, std::ios::binary);
	// Byte for byte the earlier cache: writing the same text twice gives the same file.
	EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), good);
}

TEST_F(AnimatedTypes, AnimationNamedOutsideTheTreeWritesNothingOutsideTheUserFolder)
{
	const std::filesystem::path outside = UserFolder().parent_path().parent_path();
	const std::string text = AnimationFileText(2, 5.0f, "x.tga");
	// A readable animation is put there on purpose, so that the empty frames below come from the
	// refused name and not from a missing file. The temporary stream closes at the end of the
	// statement.
	std::ofstream(outside / "x") << text;
	const std::filesystem::path program = std::filesystem::current_path();
	CAnimatedType& type = LoadType("outside", "../../x");
	EXPECT_TRUE(type.GetAnimation().GetFrames().empty());
	EXPECT_FALSE(std::filesystem::exists(outside / "xb"));
	// The same name is also tried from the working folder, the other place against which it could
	// be resolved.
	EXPECT_FALSE(std::filesystem::exists(program.parent_path().parent_path() / "xb"));
	// Backslashes get the same treatment as forward slashes.
	CAnimatedType& backslashed = LoadType("backslashed", "..\\..\\x");
	EXPECT_TRUE(backslashed.GetAnimation().GetFrames().empty());
	EXPECT_FALSE(std::filesystem::exists(outside / "xb"));
}

TEST_F(AnimatedTypes, EntitiesFarEnoughApartInTimeShowDifferentFrames)
{
	// More frames than the clock offsets span, so that no two offsets wrap onto one frame.
	m_Folder.Write("gfx/models/long.mesh", AnimationFileText(130, 25.0f, ""));
	// The offsets lie from 0 up to 5 seconds, or fewer than 5 * 25 = 125 frames, so 130 frames are
	// enough.
	CAnimatedType& type = LoadType("long", "gfx/models/long.mesh");
	CAnimatedTypeEntity& first = Place(type);
	CAnimatedTypeEntity& second = Place(type);
	// One frame lasts 1/25 of a second. Offsets closer than that could fall into the same frame,
	// and the comparison below would prove nothing.
	ASSERT_GT(std::abs(first.GetTimeOffset() - second.GetTimeOffset()), 1.0f / 25.0f);
	EXPECT_GE(first.GetTimeOffset(), 0.0f);
	EXPECT_LT(second.GetTimeOffset(), 5.0f);
	m_Graphics->Present();
	DrawOnce(first);
	// Saved before the second entity draws, since that draw sets the current frame of the type
	// they share.
	const int firstFrame = type.GetCurrentFrame();
	DrawOnce(second);
	EXPECT_NE(type.GetCurrentFrame(), firstFrame);
	EXPECT_EQ(firstFrame, static_cast<int>(25.0f * first.GetTime()));
	// A time set by hand holds until the next presented frame.
	first.SetTime(0.2f);
	DrawOnce(first);
	// 0.2 s at 25 frames a second is frame 5, whatever the entity's offset.
	EXPECT_EQ(type.GetCurrentFrame(), 5);
	m_Graphics->Present();
	DrawOnce(first);
	EXPECT_EQ(type.GetCurrentFrame(), firstFrame);
}

// A display change loses the device's default-pool buffers: a type with objects placed makes them again on the reset.
TEST_F(AnimatedTypes, ADisplayChangeRebuildsTheBuffersOfAPlacedType)
{
	m_Folder.Write("gfx/models/reset.mesh", AnimationFileText(4, 25.0f, ""));
	CAnimatedType& type = LoadType("reset", "gfx/models/reset.mesh");
	// Without a placed object the type would have no reference and so no buffers to make again.
	Place(type);
	auto& device = static_cast<CRecordingRenderDevice&>(*m_Graphics->GetDevice());
	device.GetCalls().Clear();
	m_Graphics->ChangeDisplayMode(800, 600, 0, false);
	// One buffer for all four frames, made once.
	EXPECT_EQ(device.GetCalls().Count("CreateVertexBuffer"), 1);
	EXPECT_EQ(device.GetCalls().Count("CreateIndexBuffer"), 1);
}

TEST_F(AnimatedTypes, ColourModeLoadsTheColourTwinAndAMissingOneQuietly)
{
	std::filesystem::copy_file("gfx/white.tga", "tank.tga", std::filesystem::copy_options::overwrite_existing);
	m_Folder.Write("gfx/models/tank.mesh", AnimationFileText(3, 5.0f, "tank.tga"));
	CAnimatedType& type = LoadType("tank", "gfx/models/tank.mesh");
	// Created without Place, which would show the entity before colour mode is set, and then
	// listed by hand so that TearDown deletes it.
	CAnimatedTypeEntity& quiet = *static_cast<CAnimatedTypeEntity*>(m_Graphics->CreateObjectFromType(type, m_Scene));
	m_Entities.push_back(&quiet);
	quiet.SetColourMode(true);
	const size_t linesBefore = m_Log.Lines().size();
	quiet.Show();
	// A missing colour twin is an ordinary case and must not add a single line to the log.
	EXPECT_EQ(m_Log.Lines().size(), linesBefore);
	EXPECT_GE(quiet.GetBaseTextureIndex(), 0);
	EXPECT_GE(quiet.GetColourTextureIndex(), 0);
	// The missing twin still has an index in the texture manager, just no texture behind it. Code
	// that draws has to check the texture and not the index.
	EXPECT_EQ(quiet.GetColourTexture(), nullptr);
	EXPECT_EQ(m_Graphics->GetTextureManager().FindTextureIndex("tank_color.tga"), quiet.GetColourTextureIndex());
	quiet.Hide();
	// Hiding gives back both references, the one to the missing twin included. That is why the
	// next Show looks for the file again and finds it once it exists.
	EXPECT_EQ(m_Graphics->GetTextureManager().FindTextureIndex("tank.tga"), -1);
	EXPECT_EQ(m_Graphics->GetTextureManager().FindTextureIndex("tank_color.tga"), -1);

	std::filesystem::copy_file("gfx/white.tga", "tank_color.tga");
	quiet.Show();
	EXPECT_NE(quiet.GetColourTexture(), nullptr);
}

// The first ".tga" becomes "_col" and "or.tga" is put on the end. So "tank.tga" gives "tank_col" +
// "or.tga", "unit" has nothing to replace and gives "unitor.tga", and "a.tga.tga" gives
// "a_col.tga" + "or.tga".
TEST(AnimatedTypeEntityNames, ColourTextureNameReplacesTheFirstTga)
{
	struct
	{
		const char* base;
		const char* colour;
	} cases[] = {{"tank.tga", "tank_color.tga"}, {"gfx/unit.tga", "gfx/unit_color.tga"}, {"unit", "unitor.tga"}, {"a.tga.tga", "a_col.tgaor.tga"}};
	for (const auto& c : cases)
		EXPECT_EQ(CAnimatedTypeEntity::ColourTextureName(c.base), c.colour) << c.base;
}

TEST_F(AnimatedTypes, PlayOnceEntityLeavesAtItsLastFrameAndIsDeletedNextFrame)
{
	m_Folder.Write("gfx/models/ten.mesh", AnimationFileText(10, 25.0f, ""));
	CAnimatedType& type = LoadType("ten", "gfx/models/ten.mesh");
	// Not put into m_Entities: the graphics deletes this entity once it is finished, and TearDown
	// would delete it a second time.
	auto* entity = static_cast<CAnimatedTypeEntity*>(m_Graphics->CreateObjectFromType(type, m_Scene));
	entity->Show();
	entity->SetPlayOnce(false);
	// Passing false does not switch play-once off; the call itself turns it on.
	EXPECT_TRUE(entity->IsPlayOnce());
	// Half a frame is added to the times so that rounding cannot move them into a neighbouring
	// frame. 8.5 is frame 8, the last but one, and 9.5 is frame 9, the last.
	entity->SetTime(8.5f / 25.0f);
	DrawOnce(*entity);
	EXPECT_FALSE(entity->IsFinished());
	m_Graphics->UpdateTimedObjects();
	entity->SetTime(9.5f / 25.0f);
	DrawOnce(*entity);
	EXPECT_TRUE(entity->IsFinished());
	// Drawing the last frame hides the entity, takes it out of the scene and gives back its
	// reference on the type. The object itself lives on until UpdateTimedObjects, so the draw
	// never deletes what it is drawing.
	EXPECT_FALSE(entity->IsShown());
	EXPECT_TRUE(m_Scene.GetObjects().empty());
	EXPECT_EQ(type.GetReferenceCount(), 0);
	const int live = CRenderObject::GetLiveCount();
	m_Graphics->UpdateTimedObjects();
	EXPECT_EQ(CRenderObject::GetLiveCount(), live - 1);
	// A second update must find nothing left to delete.
	m_Graphics->UpdateTimedObjects();
	EXPECT_EQ(CRenderObject::GetLiveCount(), live - 1);
}

TEST_F(AnimatedTypes, FinishedEntityCarryingAFinishedEntityIsDeletedOnce)
{
	m_Folder.Write("gfx/models/ten.mesh", AnimationFileText(10, 25.0f, ""));
	CAnimatedType& type = LoadType("ten", "gfx/models/ten.mesh");
	auto* carrier = static_cast<CAnimatedTypeEntity*>(m_Graphics->CreateObjectFromType(type, m_Scene));
	// Made straight from the type and never put into the scene; its carrier is what holds it.
	auto* carried = static_cast<CAnimatedTypeEntity*>(type.CreateInstance());
	carried->SetPlayOnce(true);
	carrier->Attach("muzzle", carried);
	carrier->SetPlayOnce(true);
	carrier->Show();
	// Marked by hand, so that both are finished when the update comes.
	carried->SetFinished(true);
	carrier->SetTime(9.5f / 25.0f);
	DrawOnce(*carrier);
	ASSERT_TRUE(carrier->IsFinished());
	const int live = CRenderObject::GetLiveCount();
	m_Graphics->UpdateTimedObjects();
	// The carrier takes the carried entity with it, which makes two. The carried one must not be
	// deleted again for being finished itself.
	EXPECT_EQ(CRenderObject::GetLiveCount(), live - 2);
}

TEST_F(AnimatedTypes, CarriedObjectsSitAtTheirLocatorsOrTheTypesMatrix)
{
	m_Folder.Write("gfx/models/ten.mesh", AnimationFileText(10, 25.0f, ""));
	CAnimatedType& type = LoadType("ten", "gfx/models/ten.mesh");
	CAnimatedTypeEntity& entity = Place(type);
	auto* atMuzzle = new CCarriedProbe();
	auto* nowhere = new CCarriedProbe();
	entity.Attach("muzzle", atMuzzle);
	entity.Attach("nowhere", nowhere);
	// Attached to an entity already shown, a carried object is shown at once.
	EXPECT_TRUE(atMuzzle->IsShown());
	SMatrix world;
	world.m[3][1] = 10.0f;
	entity.SetWorldMatrix(world);
	entity.SetTime(3.5f / 25.0f);
	DrawOnce(entity);
	// Frame 3 has its muzzle at x = 3, and the entity's world matrix adds the height of 10.
	EXPECT_FLOAT_EQ(atMuzzle->GetWorldMatrix().m[3][0], 3.0f);
	EXPECT_FLOAT_EQ(atMuzzle->GetWorldMatrix().m[3][1], 10.0f);
	// No locator has this name, so the object takes the type's matrix and sits at the entity's own
	// place.
	EXPECT_FLOAT_EQ(nowhere->GetWorldMatrix().m[3][0], 0.0f);
	EXPECT_FLOAT_EQ(nowhere->GetWorldMatrix().m[3][1], 10.0f);
	// Frame 3 lies past the start frame 2, yet nothing started: the effects start when frame 2
	// itself is drawn, as the step back to 2.5 / 25 shows.
	EXPECT_EQ(atMuzzle->m_Starts, 0);
	entity.SetTime(2.5f / 25.0f);
	DrawOnce(entity);
	EXPECT_EQ(atMuzzle->m_Starts, 1);
	EXPECT_EQ(nowhere->m_Starts, 1);
	EXPECT_EQ(entity.GetEffectStartFrame(), 2);
	entity.Hide();
	EXPECT_FALSE(atMuzzle->IsShown());
}

TEST_F(AnimatedTypes, SetNameWantsANameAndMovesTheTextureReference)
{
	m_Folder.Write("gfx/models/ten.mesh", AnimationFileText(3, 25.0f, "gfx/white.tga"));
	CAnimatedType& type = LoadType("ten", "gfx/models/ten.mesh");
	CAnimatedTypeEntity& entity = Place(type);
	CTextureManager& textures = m_Graphics->GetTextureManager();
	EXPECT_NE(entity.GetTexture(), nullptr);
	EXPECT_FALSE(entity.SetName(""));
	// The refused empty name leaves the old one in place, here the texture file of the type.
	EXPECT_EQ(entity.GetName(), "gfx/white.tga");
	EXPECT_TRUE(entity.SetName("gfx/panel.tga"));
	// The entity held the one reference to the old texture, so changing the name drops it from the
	// manager.
	EXPECT_EQ(textures.FindTextureIndex("gfx/white.tga"), -1);
	EXPECT_EQ(textures.GetReferenceCount(textures.FindTextureIndex("gfx/panel.tga")), 1);
	EXPECT_EQ(entity.GetTexture(), textures.GetTextureByName("gfx/panel.tga"));
	entity.Hide();
	// Hiding releases the texture named last, not the one the type came with.
	EXPECT_EQ(textures.FindTextureIndex("gfx/panel.tga"), -1);
}
