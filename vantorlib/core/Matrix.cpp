#include "core/Matrix.h"

#include <cmath>
#include <cstring>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>
#include <glm/vec3.hpp>

// A row-vector matrix stored row by row has the memory layout of the
// transposed column-vector matrix that glm keeps column by column, so the
// bytes copy over unchanged and products swap their order.
namespace
{
	glm::mat4 ToGlm(const SMatrix& m)
	{
		glm::mat4 g;
		std::memcpy(&g[0][0], &m.m[0][0], sizeof(m.m));
		return g;
	}

	SMatrix FromGlm(const glm::mat4& g)
	{
		SMatrix m;
		std::memcpy(&m.m[0][0], &g[0][0], sizeof(m.m));
		return m;
	}

	glm::vec3 ToGlm(const SVector3& v)
	{
		return glm::vec3(v.x, v.y, v.z);
	}
}

SMatrix MatrixMultiply(const SMatrix& a, const SMatrix& b)
{
	return FromGlm(ToGlm(b) * ToGlm(a));
}

SMatrix MatrixInverse(const SMatrix& m)
{
	glm::mat4 g = ToGlm(m);
	if (glm::determinant(g) == 0.0f)
		return SMatrix();
	return FromGlm(glm::inverse(g));
}

SMatrix MatrixLookAtLH(const SVector3& eye, const SVector3& at, const SVector3& up)
{
	glm::vec3 e = ToGlm(eye);
	glm::vec3 z = glm::normalize(ToGlm(at) - e);
	glm::vec3 x = glm::normalize(glm::cross(ToGlm(up), z));
	glm::vec3 y = glm::cross(z, x);
	return SMatrix{{{x.x, y.x, z.x, 0.0f},
		{x.y, y.y, z.y, 0.0f},
		{x.z, y.z, z.z, 0.0f},
		{-glm::dot(x, e), -glm::dot(y, e), -glm::dot(z, e), 1.0f}}};
}

SMatrix MatrixPerspectiveFovLH(float fov, float aspect, float zNear, float zFar)
{
	float yScale = 1.0f / std::tan(fov / 2.0f);
	float xScale = yScale / aspect;
	float depth = zFar / (zFar - zNear);
	return SMatrix{{{xScale, 0.0f, 0.0f, 0.0f},
		{0.0f, yScale, 0.0f, 0.0f},
		{0.0f, 0.0f, depth, 1.0f},
		{0.0f, 0.0f, -zNear * depth, 0.0f}}};
}

SMatrix MatrixOrthoRH(float width, float height, float zNear, float zFar)
{
	return SMatrix{{{2.0f / width, 0.0f, 0.0f, 0.0f},
		{0.0f, 2.0f / height, 0.0f, 0.0f},
		{0.0f, 0.0f, 1.0f / (zNear - zFar), 0.0f},
		{0.0f, 0.0f, zNear / (zNear - zFar), 1.0f}}};
}

SMatrix MatrixRotationYawPitchRoll(float yaw, float pitch, float roll)
{
	float cy = std::cos(yaw), sy = std::sin(yaw);
	float cp = std::cos(pitch), sp = std::sin(pitch);
	float cr = std::cos(roll), sr = std::sin(roll);
	SMatrix rollZ{{{cr, sr, 0.0f, 0.0f}, {-sr, cr, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}}};
	SMatrix pitchX{{{1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, cp, sp, 0.0f}, {0.0f, -sp, cp, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}}};
	SMatrix yawY{{{cy, 0.0f, -sy, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f}, {sy, 0.0f, cy, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}}};
	return MatrixMultiply(MatrixMultiply(rollZ, pitchX), yawY);
}

SVector3 TransformCoord(const SVector3& v, const SMatrix& m)
{
	float out[4];
	for (int j = 0; j < 4; ++j)
		out[j] = v.x * m.m[0][j] + v.y * m.m[1][j] + v.z * m.m[2][j] + m.m[3][j];
	if (out[3] == 0.0f)
		return SVector3{out[0], out[1], out[2]};
	return SVector3{out[0] / out[3], out[1] / out[3], out[2] / out[3]};
}

void TransformByInverse(const SMatrix& m, const SVector3* points, SVector3* out, int count)
{
	glm::dmat4 inverse = glm::inverse(glm::dmat4(ToGlm(m)));
	for (int i = 0; i < count; ++i)
	{
		glm::dvec4 p = inverse * glm::dvec4(points[i].x, points[i].y, points[i].z, 1.0);
		if (p.w != 0.0)
			p /= p.w;
		out[i] = SVector3{static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)};
	}
}

SPlane PlaneFromPoints(const SVector3& p1, const SVector3& p2, const SVector3& p3)
{
	glm::dvec3 a(ToGlm(p1));
	glm::dvec3 n = glm::normalize(glm::cross(glm::dvec3(ToGlm(p2)) - a, glm::dvec3(ToGlm(p3)) - a));
	return SPlane{static_cast<float>(n.x), static_cast<float>(n.y), static_cast<float>(n.z), static_cast<float>(-glm::dot(n, a))};
}
