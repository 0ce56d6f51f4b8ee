// Keyframe animation: sampling and looping, the quaternion blend, the active list, and the name hash.

#include <gtest/gtest.h>

#include <cmath>

#include "graphics/Animation.h"
#include "graphics/AnimationInstance.h"
#include "graphics/AnimationManager.h"
#include "graphics/Skeleton.h"

namespace
{
// A root and a child one unit up, with identity inverse binds.
CSkeleton TwoJointSkeleton()
{
	// Entries 0, 4 and 8 are the diagonal when a matrix has three floats to a row.
	std::vector<SSkeletonJoint> joints(2);
	for (SSkeletonJoint& joint : joints)
		for (int row = 0; row < 3; ++row)
			joint.inverseBind[row * 3 + row] = 1.0f;
	joints[1].parent = 0;
	return CSkeleton(joints);
}

// The child moves along x from 0 to frames - 1 over the frames at 1 frame a second; the root is never animated.
SAnimationDescription WalkAlongX(int frames, uint8_t childChannels = CAnimation::CHANNEL_TRANSLATION)
{
	SAnimationDescription description;
	description.name = "walk";
	description.jointCount = 2;
	description.frameCount = frames;
	description.framesPerSecond = 1.0f;
	// The default pose lifts the child by 1 and gives it a scale of 2, while the samples carry a
	// scale of 5, so a test can tell from the matrix which of the two was used.
	description.defaults.resize(2);
	description.defaults[1].translation[1] = 1.0f;
	description.defaults[1].scale = 2.0f;
	// One mask per joint, in joint order. The root's 0 means it has no samples, so the loop below
	// adds one sample per frame, for the child alone.
	description.channels = {0, childChannels};
	for (int frame = 0; frame < frames; ++frame)
	{
		SJointTransform sample;
		sample.translation[0] = static_cast<float>(frame);
		sample.scale = 5.0f;
		description.samples.push_back(sample);
	}
	return description;
}

float ChildX(const CAnimationInstance& instance)
{
	// Element 3 ends the first row of four and holds the x translation.
	return instance.GetLocalMatrix(1)[3];
}
}

// A single frame spans no time, so there is nothing to play. The sample's x of 7 would show up in
// the final matrices if the pose were taken from it, yet both joints must stay at identity.
TEST(KeyframeAnimation, OneFrameNeverChangesTheMatrices)
{
	CAnimationManager manager;
	const CSkeleton skeleton = TwoJointSkeleton();
	SAnimationDescription description = WalkAlongX(1);
	description.samples[0].translation[0] = 7.0f;
	CAnimationInstance* instance = manager.CreateInstance(skeleton);
	instance->SetAnimation(manager.CreateAnimation(description));
	manager.Advance(0.5);
	// Two joints of 16 floats each make 32, and within each 4x4 matrix the diagonal sits at 0, 5,
	// 10 and 15, the multiples of 5.
	for (int i = 0; i < 32; ++i)
		EXPECT_EQ(instance->GetFinalMatrices()[i], (i % 16) % 5 == 0 ? 1.0f : 0.0f) << i;
}

// Four frames at 1 a second last 3 seconds, not 4, because the length runs from the first frame to
// the last. Clock 3.0 is therefore back at x 0, and 7.5 is two whole loops plus 1.5. Between
// frames x is interpolated, as 1.25 shows.
TEST(KeyframeAnimation, SamplesLoopOverTheLength)
{
	struct
	{
		double clock;
		float x;
	} cases[] = {{0.0, 0.0f}, {0.5, 0.5f}, {1.25, 1.25f}, {3.0, 0.0f}, {6.0, 0.0f}, {7.5, 1.5f}};
	CAnimationManager manager;
	const CSkeleton skeleton = TwoJointSkeleton();
	CAnimationInstance* instance = manager.CreateInstance(skeleton);
	instance->SetAnimation(manager.CreateAnimation(WalkAlongX(4)));
	double clock = 0.0;
	for (const auto& c : cases)
	{
		// Advance takes the time passed, not the time of day, so each case hands over the
		// difference from the one before.
		manager.Advance(c.clock - clock);
		clock = c.clock;
		EXPECT_FLOAT_EQ(ChildX(*instance), c.x) << c.clock;
		// The box has to be rebuilt with the pose: its upper x is the child's, as the root stays
		// at 0.
		EXPECT_FLOAT_EQ(instance->GetBoxMax()[0], c.x) << c.clock;
	}
}

TEST(KeyframeAnimation, UnanimatedChannelsComeFromTheDefaults)
{
	CAnimationManager manager;
	const CSkeleton skeleton = TwoJointSkeleton();
	const CAnimation* animation = manager.CreateAnimation(WalkAlongX(4, CAnimation::CHANNEL_TRANSLATION | CAnimation::CHANNEL_ROTATION));
	// Three floats of translation and four of rotation; a scale channel would add an eighth.
	EXPECT_EQ(animation->GetStride(), 7);
	EXPECT_EQ(animation->GetChannels(0), 0);
	CAnimationInstance* instance = manager.CreateInstance(skeleton);
	instance->SetAnimation(animation);
	manager.Advance(1.0);
	// Scale 2 from the default, not the samples' 5; the root keeps its default pose.
	EXPECT_FLOAT_EQ(instance->GetLocalMatrix(1)[0], 2.0f);
	EXPECT_FLOAT_EQ(instance->GetLocalMatrix(0)[0], 1.0f);
	EXPECT_FLOAT_EQ(instance->GetLocalMatrix(0)[3], 0.0f);
}

// q and its negative stand for the same rotation, but their dot product is -1. Without turning one
// of them round, the blend at 0.5 would cancel out to zero. It is the second that is turned, so
// even t = 1 gives q and not its negative.
TEST(KeyframeAnimation, OppositeQuaternionsBlendToTheSameRotation)
{
	const float q[4] = {0.0f, 0.6f, 0.0f, 0.8f};
	const float minus[4] = {0.0f, -0.6f, 0.0f, -0.8f};
	for (float t : {0.0f, 0.25f, 0.5f, 1.0f})
	{
		float out[4];
		SlerpQuaternion(q, minus, t, out);
		for (int i = 0; i < 4; ++i)
			EXPECT_NEAR(out[i], q[i], 1e-6f) << t;
	}
	// These two are at right angles as four-vectors, so halfway each gets the weight sin 45° / sin
	// 90°, about 0.7071, and the result keeps unit length.
	const float x[4] = {1.0f, 0.0f, 0.0f, 0.0f};
	const float w[4] = {0.0f, 0.0f, 0.0f, 1.0f};
	float half[4];
	SlerpQuaternion(x, w, 0.5f, half);
	EXPECT_NEAR(half[0], std::sqrt(0.5f), 1e-6f);
	EXPECT_NEAR(half[3], std::sqrt(0.5f), 1e-6f);
}

TEST(KeyframeAnimation, HiddenInstancesResumeAtTheClock)
{
	CAnimationManager manager;
	const CSkeleton skeleton = TwoJointSkeleton();
	CAnimationInstance* instance = manager.CreateInstance(skeleton);
	instance->SetAnimation(manager.CreateAnimation(WalkAlongX(5)));
	manager.Advance(1.0);
	// Hiding takes the instance off the active list, so the next Advance leaves its matrices at x
	// 1 while the manager's clock runs on to 2.
	instance->SetVisible(false);
	EXPECT_TRUE(manager.GetActiveInstances().empty());
	manager.Advance(1.0);
	EXPECT_FLOAT_EQ(ChildX(*instance), 1.0f);
	instance->SetVisible(true);
	manager.Advance(0.5);
	// The pose comes from the manager's clock, 1 + 1 + 0.5, and not from the 1.5 seconds the
	// instance was visible. The five frames last 4 seconds, so 2.5 has not looped.
	EXPECT_FLOAT_EQ(ChildX(*instance), 2.5f);
}

TEST(KeyframeAnimation, DestroyingInstancesKeepsTheActiveOrder)
{
	CAnimationManager manager;
	const CSkeleton skeleton = TwoJointSkeleton();
	const CAnimation* animation = manager.CreateAnimation(WalkAlongX(3));
	CAnimationInstance* a = manager.CreateInstance(skeleton);
	// Without an animation this instance counts as an instance but is not on the active list, so
	// destroying it must not disturb a and b.
	CAnimationInstance* idle = manager.CreateInstance(skeleton);
	CAnimationInstance* b = manager.CreateInstance(skeleton);
	a->SetAnimation(animation);
	b->SetAnimation(animation);
	manager.DestroyInstance(idle);
	EXPECT_EQ(manager.GetActiveInstances(), (std::vector<CAnimationInstance*>{a, b}));
	manager.DestroyInstance(a);
	manager.DestroyInstance(b);
	// Null is accepted and changes nothing.
	manager.DestroyInstance(nullptr);
	EXPECT_TRUE(manager.GetActiveInstances().empty());
	EXPECT_EQ(manager.GetInstanceCount(), 0u);
}

TEST(KeyframeAnimation, AnotherJointCountStopsPlaying)
{
	CAnimationManager manager;
	const CSkeleton skeleton = TwoJointSkeleton();
	SAnimationDescription three = WalkAlongX(3);
	three.name = "three";
	three.jointCount = 3;
	CAnimationInstance* instance = manager.CreateInstance(skeleton);
	instance->SetAnimation(manager.CreateAnimation(WalkAlongX(3)));
	// The skeleton has two joints, so an animation for three is refused. The one already playing
	// is dropped as well, and the instance leaves the active list.
	instance->SetAnimation(manager.CreateAnimation(three));
	EXPECT_EQ(instance->GetAnimation(), nullptr);
	EXPECT_TRUE(manager.GetActiveInstances().empty());
}

// FNV-1 multiplies before it xors, and an empty name gives back the starting value. The byte E9 is
// -23 as a signed char and widens to FFFFFFE9, so it flips the upper 24 bits too; reading it as
// unsigned would change the hash of names with bytes above 7F.
TEST(KeyframeAnimation, HashNameIsFnv1OverSignedBytes)
{
	EXPECT_EQ(HashName(""), 2166136261u);
	EXPECT_EQ(HashName("a"), (2166136261u * 16777619u) ^ 'a');
	EXPECT_EQ(HashName("\xE9"), (2166136261u * 16777619u) ^ 0xFFFFFFE9u);
	EXPECT_EQ(HashName("walk"), HashName(std::string("walk")));
}
