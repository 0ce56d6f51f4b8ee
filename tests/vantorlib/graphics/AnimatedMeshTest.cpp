// Animated ".x" models: the frame hierarchy type drawing and picking its frames, the animation store, and the
// placed entities with their own clocks, phases and sets played once.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "XModelFixture.h"

#include "graphics/AnimatedMeshEntity.h"
#include "graphics/AnimatedMeshType.h"
#include "graphics/AnimationController.h"
#include "graphics/AnimationSet.h"
#include "graphics/MeshFrame.h"
#include "graphics/RecordingRenderDevice.h"
#include "graphics/TextureManager.h"

namespace
{
// Fixture for the frame hierarchy models. A test turns a file into a loaded type with Type, puts
// entities of it into the world with Place, and then reads the draw calls back from the recording
// device. The fixture owns both types and entities, so the references handed out stay good until
// TearDown.
class AnimatedMeshes : public CXModelFixture
{
protected:
	// Entities go before the types that created them, and the types before the base fixture's
	// teardown, because each type was built with the addresses of the effect manager and animation
	// store held by m_Graphics.
	void TearDown() override
	{
		m_Entities.clear();
		m_Types.clear();
		CXModelFixture::TearDown();
	}

	// Each call makes a new type, even for a file already loaded. The reference outlives later
	// calls because the vector moves the unique_ptr and not the type behind it.
	CAnimatedMeshType& Type(const std::string& file)
	{
		auto type = std::make_unique<CAnimatedMeshType>(&m_Graphics->GetEffectManager(), &m_Graphics->GetAnimationStore());
		type->SetXFile(file);
		type->Load(m_Graphics.get());
		return *m_Types.emplace_back(std::move(type));
	}

	// CreateInstance hands back a raw pointer, which m_Entities takes over at the end. The place
	// goes into the translation row of the world matrix, with the origin as the default.
	CAnimatedMeshEntity& Place(CAnimatedMeshType& type, const SVector3& at = {})
	{
		auto* entity = static_cast<CAnimatedMeshEntity*>(type.CreateInstance());
		SMatrix world;
		world.m[3][0] = at.x;
		world.m[3][1] = at.y;
		world.m[3][2] = at.z;
		entity->SetWorldMatrix(world);
		return *m_Entities.emplace_back(entity);
	}

	// The cast is unchecked, so it relies on the base fixture having made its graphics on a
	// recording device.
	CRecordingRenderDevice& Device() { return static_cast<CRecordingRenderDevice&>(*m_Graphics->GetDevice()); }

	// The sample figure with a third set, "spin", appended.
	void WriteThreeSetFigure()
	{
		std::ifstream in(TALVORA_DATA_DIR "/gfx/models/herald.x");
		std::stringstream text;
		// The keys of "spin" run from tick 0 to tick 9600. At the 4800 ticks a second that .x
		// files use by default this is a period of 2 seconds, which the test of a set played once
		// depends on.
		text << in.rdbuf()
			 << "AnimationSet spin {\n Animation {\n  {Body}\n  AnimationKey { 2; 2; 0;3;0,1.2,0;;, 9600;3;0,1.2,0;;; }\n }\n}\n";
		m_Folder.Write("gfx/models/herald3.x", text.str());
	}

	// Declared before m_Entities, so that even plain member destruction, which runs in reverse
	// order, would take the entities first.
	std::vector<std::unique_ptr<CAnimatedMeshType>> m_Types;
	std::vector<std::unique_ptr<CAnimatedMeshEntity>> m_Entities;
};
}

TEST_F(AnimatedMeshes, WithoutSkinEverySubsetDrawsWithItsFramesMatrix)
{
	CAnimatedMeshType& type = Type("gfx/models/watchpost.x");
	CAnimatedMeshEntity& entity = Place(type, {3.0f, 0.0f, 5.0f});
	// Loading makes device calls of its own, so the record is emptied to leave the calls of this
	// one Render to be counted.
	Device().GetCalls().Clear();
	entity.Render(m_Graphics.get(), &Device(), &entity.GetWorldMatrix(), 0.0f, 0);
	EXPECT_EQ(Device().GetCalls().Count("DrawIndexedPrimitive "), 2);
	// Two draws with a single world transform: the subsets share their frame's matrix, which is
	// set once for the mesh and not once for each subset.
	EXPECT_EQ(Device().GetCalls().Count("SetTransform WORLD"), 1);
	EXPECT_FLOAT_EQ(Device().GetTransform(TRANSFORM_WORLD).m[3][0], 3.0f);
	EXPECT_FLOAT_EQ(Device().GetTransform(TRANSFORM_WORLD).m[3][2], 5.0f);
	EXPECT_EQ(Device().GetTexture(0), m_Graphics->GetTextureManager().GetTextureByName("gfx/models/watchpost_roof.tga"));
}

TEST_F(AnimatedMeshes, ATextMaterialShowsTheTextTextureWithoutTheEffect)
{
	m_Folder.Write("gfx/FX/board.fx", TEXTURED_FX);
	// Built by hand and not through Type, because the effect file and the effect's name have to be
	// set before Load.
	auto type = std::make_unique<CAnimatedMeshType>(&m_Graphics->GetEffectManager(), &m_Graphics->GetAnimationStore());
	type->SetXFile("gfx/models/signboard.x");
	type->SetEffectFile("gfx/FX/board.fx");
	type->SetEffect("board");
	type->Load(m_Graphics.get());
	EXPECT_EQ(type->GetTextWidth(), 16);
	CAnimatedMeshType& board = *m_Types.emplace_back(std::move(type));
	CAnimatedMeshEntity& entity = Place(board);
	ASSERT_TRUE(entity.SetName("gfx/models/herald.tga"));
	Device().GetCalls().Clear();
	entity.Render(m_Graphics.get(), &Device(), &entity.GetWorldMatrix(), 0.0f, 0);
	EXPECT_EQ(Device().GetCalls().Count("DrawIndexedPrimitive "), 2);
	// The post drew through the effect's program; the board with the entity's texture and none.
	EXPECT_EQ(Device().GetTexture(0), m_Graphics->GetTextureManager().GetTextureByName("gfx/models/herald.tga"));
	EXPECT_EQ(Device().GetShaderProgram(), nullptr);
	EXPECT_GE(Device().GetCalls().Count("SetShaderProgram"), 1);
}

// The answer is false whether the entity or the type is asked, yet the name still enters the
// animation store: "salute" gets position 0, while a name nobody played answers -1. The
// controller's track keeps its set and position.
TEST_F(AnimatedMeshes, PlayAnimationOfAnyNameIsFalseAndEntersTheName)
{
	CAnimatedMeshType& type = Type("gfx/models/herald.x");
	CAnimatedMeshEntity& entity = Place(type);
	const double before = entity.GetController()->GetTrackDesc(0).position;
	EXPECT_FALSE(entity.PlayAnimation("salute"));
	EXPECT_FALSE(type.PlayAnimation("wave"));
	EXPECT_EQ(m_Graphics->GetAnimationStore().GetPosition("salute"), 0);
	EXPECT_EQ(m_Graphics->GetAnimationStore().GetPosition("never"), -1);
	EXPECT_EQ(entity.GetController()->GetTrackDesc(0).position, before);
	EXPECT_EQ(entity.GetController()->GetTrackDesc(0).set, 0);
}

TEST_F(AnimatedMeshes, PicksCastFromBeforeTheMeshAlongZ)
{
	CAnimatedMeshType& type = Type("gfx/models/watchpost.x");
	CAnimatedMeshEntity& entity = Place(type, {1.0f, 0.0f, 0.0f});
	// Intersect tests the frames as they were last posed, so the shared hierarchy is put at the
	// origin first and the entity's place comes in through the matrix passed to Intersect.
	type.UpdateFrameMatrices(type.GetRootFrame(), SMatrix());
	EXPECT_NEAR(type.Intersect(entity.GetWorldMatrix(), 1.0f, 1.0f, 0.0f, true), 9.2f, 1e-4f);
	EXPECT_FLOAT_EQ(type.Intersect(entity.GetWorldMatrix(), 5.0f, 1.0f, 0.0f, true), -1.0f);
	// The entity poses the frames at its place and picks them there once: (1, 1) is the post's middle.
	EXPECT_NEAR(entity.HitTest(0.0f, 0.0f, nullptr, {1.0f, 1.0f, 0.0f}, true), 9.2f, 1e-4f);
	// Were the entity's place of x = 1 applied twice, the post would stand at x = 2 and this pick
	// would hit. The -1 shows that it is applied once.
	EXPECT_FLOAT_EQ(entity.HitTest(0.0f, 0.0f, nullptr, {2.0f, 1.0f, 0.0f}, true), -1.0f);
	// Without the point flag the ray runs from the origin along the direction: the post stands 5 ahead, 1 below.
	SMatrix ahead;
	ahead.m[3][1] = -1.0f;
	ahead.m[3][2] = -5.0f;
	// HitTest left the shared frames posed at the entity's place, so they are posed again before
	// the next direct Intersect.
	type.UpdateFrameMatrices(type.GetRootFrame(), ahead);
	// A hit 4.2 along the way to a post 5 ahead puts its face 0.8 from its middle. The 9.2 of the
	// point picks above then means that their ray starts 10 from the middle along Z.
	EXPECT_NEAR(type.Intersect(SMatrix(), 0.0f, 0.0f, -1.0f, false), 4.2f, 1e-4f);
	EXPECT_FLOAT_EQ(type.Intersect(SMatrix(), 0.0f, 0.0f, 1.0f, false), -1.0f);
}

TEST_F(AnimatedMeshes, TheSkinnedFigureLinksItsBonesAndBlends)
{
	CAnimatedMeshType& type = Type("gfx/models/herald.x");
	ASSERT_NE(type.GetRootFrame(), nullptr);
	const CMeshContainer& figure = *type.GetRootFrame()->meshContainer;
	EXPECT_EQ(figure.boneMatrixPointers.size(), 3u);
	// The bone holds the address of the frame's combined matrix, not a copy, so posing the frames
	// moves the bones without linking them again. The frames must therefore stay where they are in
	// memory.
	EXPECT_EQ(figure.boneMatrixPointers[2], &type.GetRootFrame()->Find("Arms")->combined);
	EXPECT_FALSE(figure.boneCombinations.empty());
	ASSERT_NE(type.GetController(), nullptr);
	EXPECT_EQ(type.GetController()->GetNumAnimationSets(), 2u);
	EXPECT_DOUBLE_EQ(type.GetController()->GetAnimationSet(0)->GetPeriod(), 1.0);
	CAnimatedMeshEntity& entity = Place(type);
	Device().GetCalls().Clear();
	entity.Render(m_Graphics.get(), &Device(), &entity.GetWorldMatrix(), 0.0f, 0);
	// A skinned mesh is drawn once for each bone combination, so the expected count comes from the
	// loaded mesh and not from a fixed number.
	EXPECT_EQ(Device().GetCalls().Count("DrawIndexedPrimitive "), static_cast<int>(figure.boneCombinations.size()));
	EXPECT_EQ(Device().GetShaderProgram(), nullptr);
}

// The pending step is replaced by each Advance and not added up: 0.1 and then 0.25 move the
// controller by 0.25, not 0.35. PrepareRender uses the step up and leaves 0.
TEST_F(AnimatedMeshes, TwoAdvancesBeforeAPrepareMoveByTheSecondStep)
{
	CAnimatedMeshEntity& entity = Place(Type("gfx/models/herald.x"));
	entity.Advance(0.1f);
	entity.Advance(0.25f);
	entity.PrepareRender();
	EXPECT_NEAR(entity.GetController()->GetTime(), 0.25, 1e-6);
	EXPECT_FLOAT_EQ(entity.GetPendingStep(), 0.0f);
}

// A new entity's clock reads -1, which stands for stopped. The first Advance of 0.2 leaves it at
// 0.4, neither 0.2 nor -0.8.
TEST_F(AnimatedMeshes, TheFirstAdvanceOnAStoppedClockCountsTwice)
{
	CAnimatedMeshEntity& entity = Place(Type("gfx/models/herald.x"));
	EXPECT_FLOAT_EQ(entity.GetTime(), -1.0f);
	entity.Advance(0.2f);
	EXPECT_FLOAT_EQ(entity.GetTime(), 0.4f);
}

// SetTime advances by the difference from the time before. The stopped clock has no such time, so
// going from -1 to 5.0 gives a step of 0 and not 6; the next call gives 5.5 - 5.0 = 0.5.
TEST_F(AnimatedMeshes, TheFirstSetTimeAdvancesByNothing)
{
	CAnimatedMeshEntity& entity = Place(Type("gfx/models/herald.x"));
	entity.SetTime(5.0f);
	EXPECT_FLOAT_EQ(entity.GetTime(), 5.0f);
	entity.PrepareRender();
	EXPECT_DOUBLE_EQ(entity.GetController()->GetTime(), 0.0);
	entity.SetTime(5.5f);
	entity.PrepareRender();
	EXPECT_NEAR(entity.GetController()->GetTime(), 0.5, 1e-6);
}

TEST_F(AnimatedMeshes, PhaseTwoHoldsTrackZeroAtHalfThePeriodLessAMillisecond)
{
	CAnimatedMeshEntity& entity = Place(Type("gfx/models/herald.x"));
	entity.SetFrame(2);
	// The first set's period is 1 second, so the phase position is 0.5 - 0.001 = 0.499. Preparing
	// twice without a step shows that the track is held there and does not drift.
	for (int frame = 0; frame < 2; ++frame)
	{
		entity.PrepareRender();
		EXPECT_NEAR(entity.GetController()->GetTrackDesc(0).position, 0.5 - 0.001, 1e-9) << frame;
	}
	// A step moves on from the phase's position, not from where the last one ended.
	for (int frame = 0; frame < 2; ++frame)
	{
		entity.Advance(0.25f);
		entity.PrepareRender();
		// Both rounds end at 0.499 + 0.25 = 0.749. Had the second step gone on from the first
		// one's end, it would reach 0.999.
		EXPECT_NEAR(entity.GetController()->GetTrackDesc(0).position, 0.75 - 0.001, 1e-6) << frame;
	}
}

TEST_F(AnimatedMeshes, ASetPlayedOnceEndsDisabledAPeriodLater)
{
	WriteThreeSetFigure();
	CAnimatedMeshEntity& entity = Place(Type("gfx/models/herald3.x"));
	CAnimationController& controller = *entity.GetController();
	ASSERT_EQ(controller.GetNumAnimationSets(), 3u);
	const double period = controller.GetAnimationSet(2)->GetPeriod();
	EXPECT_DOUBLE_EQ(period, 2.0);
	entity.PlayOnce(2);
	EXPECT_EQ(controller.GetTrackDesc(0).set, 2);
	EXPECT_TRUE(controller.GetTrackDesc(0).enable);
	entity.Advance(static_cast<float>(period / 2));
	entity.PrepareRender();
	EXPECT_TRUE(controller.GetTrackDesc(0).enable);
	// The weight fades over the period: halfway, at 1 of 2 seconds, it is down to 0.5 with the
	// track still enabled.
	EXPECT_NEAR(controller.GetTrackDesc(0).weight, 0.5f, 1e-5f);
	// The extra 0.01 brings the total to 2.01 seconds, clearly past the period of 2, so that
	// rounding cannot leave the track just short of its end.
	entity.Advance(static_cast<float>(period / 2) + 0.01f);
	entity.PrepareRender();
	EXPECT_FALSE(controller.GetTrackDesc(0).enable);
	EXPECT_FLOAT_EQ(controller.GetTrackDesc(0).weight, 0.0f);
}

// Entities of one type pose the same frames, so a pose is valid only until another entity's
// PrepareRender. Anything that reads the frames has to do so directly after preparing the entity
// it wants.
TEST_F(AnimatedMeshes, EachEntityPosesTheSharedFramesAtItsOwnTime)
{
	CAnimatedMeshType& type = Type("gfx/models/herald.x");
	CAnimatedMeshEntity& still = Place(type);
	CAnimatedMeshEntity& waving = Place(type);
	waving.Advance(0.5f);
	waving.PrepareRender();
	// Copied by value, because preparing the still entity overwrites this very matrix. A reference
	// would make both poses equal and the difference 0.
	const SMatrix raised = type.GetRootFrame()->Find("Arms")->combined;
	still.PrepareRender();
	const SMatrix rest = type.GetRootFrame()->Find("Arms")->combined;
	EXPECT_GT(std::abs(raised.m[0][1] - rest.m[0][1]), 0.3f);
	EXPECT_NEAR(rest.m[3][1], 1.9f, 1e-5f);
}

TEST_F(AnimatedMeshes, TheTypesAreMadeFromTheirGfxBlocks)
{
	m_Graphics->Read(*ReaderOf("objectTypes = { animatedMeshType = { name = \"herald\" xFile = \"gfx/models/herald.x\" xAnimationFile = \"wave\" }"
							   " meshType = { name = \"post\" xFile = \"gfx/models/watchpost.x\" } }"));
	// The dynamic_cast also checks the class: a block that made some other kind of type would give
	// null here.
	auto* herald = dynamic_cast<CAnimatedMeshType*>(m_Graphics->GetObjectType("herald"));
	ASSERT_NE(herald, nullptr);
	m_Graphics->LoadAllTypes();
	EXPECT_NE(herald->GetRootFrame(), nullptr);
	// The xAnimationFile value is entered in the store as a name, the first one there, and so has
	// position 0.
	EXPECT_EQ(m_Graphics->GetAnimationStore().GetPosition("wave"), 0);
	EXPECT_TRUE(herald->IsAnimated());
}
