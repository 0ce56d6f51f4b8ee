/*
 * Poses the joints of one skeleton from an animation and turns them into skinning matrices.
 * Evaluate finds the two frames around the clock time, PoseJoint blends them into a matrix
 * relative to the parent, and ComposeJoints chains these down the hierarchy and applies the
 * inverse bind matrices. SetAnimation and SetVisible tell the manager when the instance becomes
 * active or stops being so, which decides whether it is evaluated as the clock advances. The
 * manager, the skeleton and the animation are only referred to and must outlive their use here.
 */
#include "graphics/AnimationInstance.h"

#include <algorithm>
#include <cmath>

#include "graphics/Animation.h"
#include "graphics/AnimationManager.h"
#include "graphics/Skeleton.h"

namespace
{
constexpr float ANIMATION_BOX_LIMIT = 3.4028235e38f;

void SetIdentityJoints(std::vector<float>& matrices)
{
	// Elements 0, 5, 10 and 15 of each group of 16 are the diagonal.
	std::fill(matrices.begin(), matrices.end(), 0.0f);
	for (size_t at = 0; at < matrices.size(); at += 16)
		matrices[at] = matrices[at + 5] = matrices[at + 10] = matrices[at + 15] = 1.0f;
}

// out = a b for 4 x 4 matrices; out may not be a or b.
void MultiplyJointMatrices(const float* a, const float* b, float* out)
{
	for (int row = 0; row < 4; ++row)
		for (int column = 0; column < 4; ++column)
			out[row * 4 + column] = a[row * 4] * b[column] + a[row * 4 + 1] * b[4 + column] + a[row * 4 + 2] * b[8 + column]
				+ a[row * 4 + 3] * b[12 + column];
}

// The matrix of rotation q scaled by s, then moved by t.
void JointPoseMatrix(const float* q, float s, const float* t, float* m)
{
	// The quaternion is in the order x, y, z, w and has to be of unit length for the rows to form
	// a rotation. The scale does not touch the translation.
	const float x = q[0], y = q[1], z = q[2], w = q[3];
	const float rows[12] = {
		s * (1 - 2 * y * y - 2 * z * z), s * (2 * x * y - 2 * w * z), s * (2 * x * z + 2 * w * y), t[0],
		s * (2 * x * y + 2 * w * z), s * (1 - 2 * x * x - 2 * z * z), s * (2 * y * z - 2 * w * x), t[1],
		s * (2 * x * z - 2 * w * y), s * (2 * y * z + 2 * w * x), s * (1 - 2 * x * x - 2 * y * y), t[2],
	};
	std::copy(rows, rows + 12, m);
	m[12] = m[13] = m[14] = 0.0f;
	m[15] = 1.0f;
}
}

// m_Final takes its size from m_Local, which works because m_Local is declared, and so built,
// first.
CAnimationInstance::CAnimationInstance(CAnimationManager& manager, const CSkeleton& skeleton)
	: m_Manager(manager)
	, m_Skeleton(skeleton)
	, m_Local(static_cast<size_t>(skeleton.GetJointCount()) * 16)
	, m_Final(m_Local.size())
{
	SetIdentityJoints(m_Local);
	SetIdentityJoints(m_Final);
}

int CAnimationInstance::GetJointCount() const
{
	return m_Skeleton.GetJointCount();
}

void CAnimationInstance::SetAnimation(const CAnimation* animation)
{
	// Remembered before the change, so that the manager hears only of a real switch; swapping one
	// animation for another reports nothing.
	const bool wasActive = IsActive();
	if (animation != nullptr && animation->GetJointCount() == m_Skeleton.GetJointCount())
	{
		const bool first = m_Animation == nullptr;
		m_Animation = animation;
		m_StartTime = m_Manager.GetClock();
		// Without a previous animation the pose is set at once, even while hidden. A replacement
		// keeps the old pose on show until the next evaluation.
		if (first)
			Evaluate(m_StartTime);
	}
	else
		m_Animation = nullptr;
	if (IsActive() != wasActive)
		m_Manager.OnActiveChanged(this, IsActive());
}

void CAnimationInstance::SetVisible(bool visible)
{
	if (visible == m_Visible)
		return;
	const bool wasActive = IsActive();
	m_Visible = visible;
	if (IsActive() != wasActive)
		m_Manager.OnActiveChanged(this, IsActive());
}

void CAnimationInstance::Evaluate(double clock)
{
	if (m_Animation == nullptr)
		return;
	const double duration = m_Animation->GetFrameDuration();
	const int frames = m_Animation->GetFrameCount();
	const double length = (frames - 1) * duration;
	// A single frame gives a length of 0 and leaves the matrices as they are; written with ! the
	// test also catches a NaN.
	if (!(length > 0.0) || !std::isfinite(length))
		return;
	// With 5 frames of 0.5 seconds the length is 2, as the last frame only ends the last gap. At
	// 4.75 seconds after the start, t is 0.75: frame 1 blended halfway into frame 2.
	double t = std::fmod(clock - m_StartTime, length);
	if (t < 0.0)
		t += length;
	const float factor = std::clamp(static_cast<float>(std::fmod(t, duration) / duration), 0.0f, 1.0f);
	// The fallback to frame 0 here and for next guards the index where rounding puts t at the end
	// of the loop.
	int current = static_cast<int>(t / duration);
	if (current >= frames)
		current = 0;
	const int next = current + 1 == frames ? 0 : current + 1;
	// Runs on through the floats of the frame from joint to joint, so joints have to be posed in
	// ascending order with none left out.
	int read = 0;
	for (int joint = 0; joint < m_Skeleton.GetJointCount(); ++joint)
		PoseJoint(joint, m_Animation->GetFrame(current), m_Animation->GetFrame(next), factor, read);
	ComposeJoints();
}

void CAnimationInstance::PoseJoint(int joint, const float* current, const float* next, float factor, int& read)
{
	// A frame stores only the animated channels, in the order translation, rotation, scale; the
	// others keep the default pose. A joint with the first two moves read on by 7 floats.
	const uint8_t channels = m_Animation->GetChannels(joint);
	const SJointTransform& pose = m_Animation->GetDefault(joint);
	float translation[3] = {pose.translation[0], pose.translation[1], pose.translation[2]};
	float rotation[4] = {pose.rotation[0], pose.rotation[1], pose.rotation[2], pose.rotation[3]};
	float scale = pose.scale;
	if (channels & CAnimation::CHANNEL_TRANSLATION)
	{
		for (int i = 0; i < 3; ++i)
			translation[i] = factor * next[read + i] + (1.0f - factor) * current[read + i];
		read += 3;
	}
	if (channels & CAnimation::CHANNEL_ROTATION)
	{
		SlerpQuaternion(current + read, next + read, factor, rotation);
		read += 4;
	}
	if (channels & CAnimation::CHANNEL_SCALE)
	{
		scale = (1.0f - factor) * current[read] + factor * next[read];
		read += 1;
	}
	JointPoseMatrix(rotation, scale, translation, &m_Local[joint * 16]);
}

void CAnimationInstance::ComposeJoints()
{
	// Starting from the opposite limits lets the first joint with a parent set both corners.
	// Joints without a parent do not count towards the box.
	std::fill(m_BoxMin, m_BoxMin + 3, ANIMATION_BOX_LIMIT);
	std::fill(m_BoxMax, m_BoxMax + 3, -ANIMATION_BOX_LIMIT);
	float composed[16];
	for (int joint = 0; joint < m_Skeleton.GetJointCount(); ++joint)
	{
		float* local = &m_Local[joint * 16];
		const uint8_t parent = m_Skeleton.GetJoint(joint).parent;
		if (parent != SSkeletonJoint::NO_PARENT)
		{
			// The parent's matrix must already be composed, so parents have to come before their
			// children in the skeleton. The product goes through a buffer because local is both an
			// operand and the target.
			MultiplyJointMatrices(&m_Local[parent * 16], local, composed);
			std::copy(composed, composed + 16, local);
			for (int axis = 0; axis < 3; ++axis)
			{
				m_BoxMin[axis] = std::min(m_BoxMin[axis], local[axis * 4 + 3]);
				m_BoxMax[axis] = std::max(m_BoxMax[axis], local[axis * 4 + 3]);
			}
		}
		// The inverse bind matrix is stored as three rows; the fourth is completed to 0, 0, 0, 1.
		float bind[16] = {};
		std::copy(m_Skeleton.GetInverseBindRows(joint), m_Skeleton.GetInverseBindRows(joint) + 12, bind);
		bind[15] = 1.0f;
		// The inverse bind matrix acts first and takes a vertex into the joint's space; the
		// joint's composed matrix then moves it to the pose.
		MultiplyJointMatrices(local, bind, &m_Final[joint * 16]);
	}
}
