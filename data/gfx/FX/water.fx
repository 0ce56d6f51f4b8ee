// Water primitives: the surface texture tex0 rippled by the bump texture tex1, whose colours are the normals of the
// ripples (x in red, y in green, up in blue). The ripples bend the texture lookup a little and catch the map's light.

parameters
{
	mat4 WorldViewProjectionMatrix;
	vec4 LightDirection = vec4(-0.4, -1.0, 0.3, 0.0);
	vec4 LightColor = vec4(1.0, 0.96, 0.88, 1.0);
	vec4 LightAmbient = vec4(0.35, 0.35, 0.4, 1.0);
	sampler2D tex0 { AddressU = Wrap; AddressV = Wrap; MinFilter = Linear; MagFilter = Linear; MipFilter = None; }
	sampler2D tex1 { AddressU = Wrap; AddressV = Wrap; MinFilter = Linear; MagFilter = Linear; MipFilter = None; }
}

varyings
{
	vec2 uv;
	vec2 bumpUv;
}

common
{
	const float BEND = 0.04;
	const float BUMP_REPEAT = 3.0;
}

vertex
{
	vec4 Surface()
	{
		uv = vantor_TexCoord0.xy;
		bumpUv = vantor_TexCoord1.xy * BUMP_REPEAT;
		return WorldViewProjectionMatrix * vec4(vantor_Position.xyz, 1.0);
	}
}

fragment
{
	vec4 Rippled()
	{
		vec3 ripple = normalize(texture(tex1, bumpUv).rgb * 2.0 - 1.0);
		vec4 surface = texture(tex0, uv + ripple.xy * BEND);
		// The ripple's normal faces the viewer (-z) on a primitive in the x-y plane.
		vec3 normal = normalize(vec3(ripple.x, ripple.y, -ripple.z));
		float lit = max(dot(normal, -normalize(LightDirection.xyz)), 0.0);
		return vec4(min(surface.rgb * (LightAmbient.rgb + LightColor.rgb * lit), vec3(1.0)), surface.a);
	}
}

technique water
{
	pass
	{
		vertex = Surface;
		fragment = Rippled;
		ZEnable = true;
		CullMode = None;
	}
}
