// Models animated frame by frame, lit by the map's light with a specular highlight seen from the camera.
// "spec" shows the texture; "spec_color" shows the base texture tex0 tinted where the colour texture tex1 says:
// its red, green and blue channels weight Color1, Color2 and Color3 (an owner's colours), black keeps the base.

parameters
{
	mat4 WorldViewProjectionMatrix;
	mat4 WorldViewMatrix;
	mat4 WorldMatrix;
	vec4 CameraPosition;
	vec4 LightDirection = vec4(-0.4, -1.0, 0.3, 0.0);
	vec4 LightColor = vec4(1.0, 0.96, 0.88, 1.0);
	vec4 LightAmbient = vec4(0.35, 0.35, 0.4, 1.0);
	vec4 Color1 = vec4(1.0, 1.0, 1.0, 1.0);
	vec4 Color2 = vec4(1.0, 1.0, 1.0, 1.0);
	vec4 Color3 = vec4(1.0, 1.0, 1.0, 1.0);
	sampler2D tex0 { AddressU = Wrap; AddressV = Wrap; MinFilter = Linear; MagFilter = Linear; MipFilter = None; }
	sampler2D tex1 { AddressU = Wrap; AddressV = Wrap; MinFilter = Linear; MagFilter = Linear; MipFilter = None; }
}

varyings
{
	vec2 uv;
	vec3 normal;
	vec3 worldPosition;
}

common
{
	const float SHININESS = 24.0;
	const float SPECULAR_STRENGTH = 0.35;
}

vertex
{
	vec4 Animated()
	{
		uv = vantor_TexCoord0.xy;
		normal = normalize((WorldMatrix * vec4(vantor_Normal.xyz, 0.0)).xyz);
		worldPosition = (WorldMatrix * vec4(vantor_Position.xyz, 1.0)).xyz;
		return WorldViewProjectionMatrix * vec4(vantor_Position.xyz, 1.0);
	}
}

fragment
{
	vec4 Shade(vec4 albedo)
	{
		vec3 n = normalize(normal);
		vec3 toLight = -normalize(LightDirection.xyz);
		vec3 toEye = normalize(CameraPosition.xyz - worldPosition);
		float diffuse = max(dot(n, toLight), 0.0);
		float highlight = diffuse > 0.0 ? pow(max(dot(n, normalize(toLight + toEye)), 0.0), SHININESS) : 0.0;
		vec3 lit = albedo.rgb * (LightAmbient.rgb + LightColor.rgb * diffuse) + LightColor.rgb * highlight * SPECULAR_STRENGTH;
		return vec4(min(lit, vec3(1.0)), albedo.a);
	}

	vec4 Textured()
	{
		return Shade(texture(tex0, uv));
	}

	vec4 Coloured()
	{
		vec4 base = texture(tex0, uv);
		vec3 mask = texture(tex1, uv).rgb;
		float total = mask.r + mask.g + mask.b;
		vec3 tint = (mask.r * Color1.rgb + mask.g * Color2.rgb + mask.b * Color3.rgb) / max(total, 0.0001);
		float weight = clamp(total, 0.0, 1.0);
		return Shade(vec4(mix(base.rgb, tint * base.rgb, weight), base.a));
	}
}

technique spec
{
	pass
	{
		vertex = Animated;
		fragment = Textured;
		ZEnable = true;
		CullMode = None;
	}
}

technique spec_color
{
	pass
	{
		vertex = Animated;
		fragment = Coloured;
		ZEnable = true;
		CullMode = None;
	}
}
