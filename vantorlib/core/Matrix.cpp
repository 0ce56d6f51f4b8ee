/*
 * Does the 3D view's arithmetic on row-vector matrices: products, rotations, projections and
 * transforms of points and directions. Products are summed by hand, while inverses go to glm and
 * back through ToGlm and FromGlm. The single-axis rotations share one 3 x 3 filler, so their 3 x 3
 * and 4 x 4 forms hold the same values. No state is kept between calls.
 */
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

void SetDiagonal(SMatrix& matrix, float x)
{
	for (int i = 0; i < 4; ++i)
		for (int j = 0; j < 4; ++j)
			matrix.m[i][j] = (i == j) ? x : 0.0f;
}

void SetIdentity(SMatrix& matrix)
{
	SetDiagonal(matrix, 1.0f);
}

SMatrix MatrixMultiply(const SMatrix& a, const SMatrix& b)
{
	// Built apart from the operands, so m = MatrixMultiply(m, n) reads the old m throughout.
	SMatrix product;
	for (int i = 0; i < 4; ++i)
		for (int j = 0; j < 4; ++j)
		{
			double sum = 0.0;
			for (int k = 0; k < 4; ++k)
				sum += static_cast<double>(a.m[i][k]) * b.m[k][j];
			product.m[i][j] = static_cast<float>(sum);
		}
	return product;
}

SVector4 TransformVector4(const SVector4& v, const SMatrix& m)
{
	// Unlike TransformCoord, this hands w back in the result and does not divide by it.
	const double in[4] = {v.x, v.y, v.z, v.w};
	float out[4];
	for (int j = 0; j < 4; ++j)
	{
		double sum = 0.0;
		for (int i = 0; i < 4; ++i)
			sum += in[i] * m.m[i][j];
		out[j] = static_cast<float>(sum);
	}
	return SVector4{out[0], out[1], out[2], out[3]};
}

namespace
{
	// The rotation block about one axis: rows and columns of the other two axes take (c, s) and (-s, c).
	// The y rotation is the one whose sine signs are swapped, as its axes run z to x.
	void FillRotation3(float (*block)[3], int axis, float angle)
	{
		const float c = static_cast<float>(std::cos(static_cast<double>(angle)));
		const float s = static_cast<float>(std::sin(static_cast<double>(angle)));
		// The two axes that turn, in cyclic order: axis 0 gives 1 and 2, axis 1 gives 2 and 0,
		// axis 2 gives 0 and 1. A positive quarter turn carries the first onto the second.
		const int first = (axis == 1) ? 2 : (axis + 1) % 3;
		const int second = (axis == 1) ? 0 : (axis + 2) % 3;
		for (int i = 0; i < 3; ++i)
			for (int j = 0; j < 3; ++j)
				block[i][j] = (i == j) ? 1.0f : 0.0f;
		block[first][first] = c;
		block[first][second] = s;
		block[second][first] = -s;
		block[second][second] = c;
	}

	void FillRotation(SMatrix& matrix, int axis, float angle)
	{
		float block[3][3];
		FillRotation3(block, axis, angle);
		// Supplies the fourth row and column, which the block does not cover; it must come before
		// the copy, as it overwrites all sixteen elements.
		SetIdentity(matrix);
		for (int i = 0; i < 3; ++i)
			for (int j = 0; j < 3; ++j)
				matrix.m[i][j] = block[i][j];
	}
}

void RotationX(SMatrix& matrix, float angle)
{
	FillRotation(matrix, 0, angle);
}

void RotationY(SMatrix& matrix, float angle)
{
	FillRotation(matrix, 1, angle);
}

void RotationZ(SMatrix& matrix, float angle)
{
	FillRotation(matrix, 2, angle);
}

void RotationX3(SMatrix3& matrix, float angle)
{
	FillRotation3(matrix.m, 0, angle);
}

void RotationY3(SMatrix3& matrix, float angle)
{
	FillRotation3(matrix.m, 1, angle);
}

void RotationZ3(SMatrix3& matrix, float angle)
{
	FillRotation3(matrix.m, 2, angle);
}

void RotateUpperX(SMatrix& matrix, float angle)
{
	SMatrix3 rotation;
	RotationX3(rotation, angle);
	// The result is gathered apart because each element needs the whole old row; writing in place
	// would mix turned and unturned values.
	float block[3][3];
	for (int i = 0; i < 3; ++i)
		for (int j = 0; j < 3; ++j)
		{
			double sum = 0.0;
			for (int k = 0; k < 3; ++k)
				sum += static_cast<double>(matrix.m[i][k]) * rotation.m[k][j];
			block[i][j] = static_cast<float>(sum);
		}
	for (int i = 0; i < 3; ++i)
		for (int j = 0; j < 3; ++j)
			matrix.m[i][j] = block[i][j];
}

float SinF(float angle)
{
	return static_cast<float>(std::sin(static_cast<double>(angle)));
}

SMatrix MatrixInverse(const SMatrix& m)
{
	glm::mat4 g = ToGlm(m);
	// Just an exact zero counts as singular; a merely tiny determinant goes on to glm::inverse.
	if (glm::determinant(g) == 0.0f)
		return SMatrix();
	return FromGlm(glm::inverse(g));
}

SMatrix MatrixLookAtLH(const SVector3& eye, const SVector3& at, const SVector3& up)
{
	glm::vec3 e = ToGlm(eye);
	// The view axes: z points from eye to target, x is up x z, and y needs no normalising, being
	// the product of two perpendicular unit vectors. Eye and target must differ and up must not be
	// parallel to z, or a zero vector would be normalised.
	glm::vec3 z = glm::normalize(ToGlm(at) - e);
	glm::vec3 x = glm::normalize(glm::cross(ToGlm(up), z));
	glm::vec3 y = glm::cross(z, x);
	// The axes stand in the columns, which undoes the camera's rotation, and the last row brings
	// the eye to the origin.
	return SMatrix{{{x.x, y.x, z.x, 0.0f},
		{x.y, y.y, z.y, 0.0f},
		{x.z, y.z, z.z, 0.0f},
		{-glm::dot(x, e), -glm::dot(y, e), -glm::dot(z, e), 1.0f}}};
}

SMatrix MatrixPerspectiveFovLH(float fov, float aspect, float zNear, float zFar)
{
	float yScale = 1.0f / std::tan(fov / 2.0f);
	float xScale = yScale / aspect;
	// Depth runs from 0 at zNear to 1 at zFar once divided by w, which is the view z. For planes 1
	// and 5 depth is 1.25, and z = 5 gives (6.25 - 1.25) / 5 = 1.
	float depth = zFar / (zFar - zNear);
	return SMatrix{{{xScale, 0.0f, 0.0f, 0.0f},
		{0.0f, yScale, 0.0f, 0.0f},
		{0.0f, 0.0f, depth, 1.0f},
		{0.0f, 0.0f, -zNear * depth, 0.0f}}};
}

SMatrix MatrixOrthoRH(float width, float height, float zNear, float zFar)
{
	// Visible points have negative z here: -zNear maps to 0 and -zFar to 1, with w staying 1.
	return SMatrix{{{2.0f / width, 0.0f, 0.0f, 0.0f},
		{0.0f, 2.0f / height, 0.0f, 0.0f},
		{0.0f, 0.0f, 1.0f / (zNear - zFar), 0.0f},
		{0.0f, 0.0f, zNear / (zNear - zFar), 1.0f}}};
}

SMatrix MatrixOrthoLH(float width, float height, float zNear, float zFar)
{
	// The z terms add up to (z - zNear) / (zFar - zNear), again 0 to 1.
	return SMatrix{{{2.0f / width, 0.0f, 0.0f, 0.0f},
		{0.0f, 2.0f / height, 0.0f, 0.0f},
		{0.0f, 0.0f, 1.0f / (zFar - zNear), 0.0f},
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
	// With row vectors the leftmost factor acts first, so swapping factors changes the order of
	// the turns.
	return MatrixMultiply(MatrixMultiply(rollZ, pitchX), yawY);
}

SVector3 TransformCoord(const SVector3& v, const SMatrix& m)
{
	float out[4];
	for (int j = 0; j < 4; ++j)
		out[j] = v.x * m.m[0][j] + v.y * m.m[1][j] + v.z * m.m[2][j] + m.m[3][j];
	// A w of 0 allows no divide, so the undivided coordinates are returned.
	if (out[3] == 0.0f)
		return SVector3{out[0], out[1], out[2]};
	return SVector3{out[0] / out[3], out[1] / out[3], out[2] / out[3]};
}

SVector3 TransformNormal(const SVector3& v, const SMatrix& m)
{
	return {v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0], v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1],
		v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2]};
}

void TransformByInverse(const SMatrix& m, const SVector3* points, SVector3* out, int count)
{
	glm::dmat4 inverse = glm::inverse(glm::dmat4(ToGlm(m)));
	for (int i = 0; i < count; ++i)
	{
		// ToGlm yields the transposed matrix, so the vector stands on the right here. Each point
		// is read before its slot is written, so out may be the same array as points.
		glm::dvec4 p = inverse * glm::dvec4(points[i].x, points[i].y, points[i].z, 1.0);
		if (p.w != 0.0)
			p /= p.w;
		out[i] = SVector3{static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)};
	}
}

SPlane PlaneFromPoints(const SVector3& p1, const SVector3& p2, const SVector3& p3)
{
	// The points must not lie on one line, or the normal has no length. For (0,0,2), (1,0,2),
	// (0,1,2) the normal is (0,0,1) and d is -2.
	glm::dvec3 a(ToGlm(p1));
	glm::dvec3 n = glm::normalize(glm::cross(glm::dvec3(ToGlm(p2)) - a, glm::dvec3(ToGlm(p3)) - a));
	return SPlane{static_cast<float>(n.x), static_cast<float>(n.y), static_cast<float>(n.z), static_cast<float>(-glm::dot(n, a))};
}
