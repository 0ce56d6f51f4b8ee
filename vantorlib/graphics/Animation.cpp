/*
 * Blends joint rotations and packs keyframe samples into one float array. The constructor sums the
 * channel floats of the joints into a stride, then appends only the animated channels frame by
 * frame, so a frame starts at its number times the stride.
 */
#include "graphics/Animation.h"

#include <cmath>

void SlerpQuaternion(const float* q0, const float* q1, float t, float* out)
{
	const float cosine = (q0[2] * q1[2] + q0[3] * q1[3]) + (q0[0] * q1[0] + q0[1] * q1[1]);
	float w0 = 1.0f - t;
	float w1 = t;
	// Nearly parallel quaternions keep the linear weights, because the sine used as divisor would
	// approach 0.
	if (std::fabs(cosine) < 0.9999999f)
	{
		const float angle = std::acos(std::fabs(cosine));
		const float sine = std::sin(angle);
		w0 = std::sin((1.0f - t) * angle) / sine;
		w1 = std::sin(t * angle) / sine;
	}
	// A quaternion and its negative are the same rotation, so flipping one weight takes the
	// shorter way.
	if (cosine < 0.0f)
		w1 = -w1;
	for (int i = 0; i < 4; ++i)
		out[i] = w0 * q0[i] + w1 * q1[i];
}

int CAnimation::ChannelFloats(uint8_t channels)
{
	return 3 * ((channels & CHANNEL_TRANSLATION) != 0) + 4 * ((channels & CHANNEL_ROTATION) != 0) + ((channels & CHANNEL_SCALE) != 0);
}

CAnimation::CAnimation(const SAnimationDescription& description)
	: m_Name(description.name.substr(0, 63))
	, m_JointCount(description.jointCount)
	, m_FrameCount(description.frameCount)
	, m_FramesPerSecond(description.framesPerSecond)
	, m_FrameDuration(1.0 / description.framesPerSecond)
	, m_Defaults(description.defaults)
	, m_Channels(description.channels)
{
	m_Defaults.resize(m_JointCount);
	m_Channels.resize(m_JointCount, 0);
	for (uint8_t channels : m_Channels)
		m_Stride += ChannelFloats(channels);
	m_Samples.reserve(static_cast<size_t>(m_FrameCount) * m_Stride);
	size_t record = 0;
	for (int frame = 0; frame < m_FrameCount; ++frame)
		for (int joint = 0; joint < m_JointCount; ++joint)
		{
			const uint8_t channels = m_Channels[joint];
			// Joints without channels use up no record: with channels 2 and 0 the stride is 4 and
			// record grows by 1 a frame.
			if (channels == 0)
				continue;
			const SJointTransform& sample = record < description.samples.size() ? description.samples[record] : m_Defaults[joint];
			++record;
			if (channels & CHANNEL_TRANSLATION)
				m_Samples.insert(m_Samples.end(), sample.translation, sample.translation + 3);
			if (channels & CHANNEL_ROTATION)
				m_Samples.insert(m_Samples.end(), sample.rotation, sample.rotation + 4);
			if (channels & CHANNEL_SCALE)
				m_Samples.push_back(sample.scale);
		}
}
