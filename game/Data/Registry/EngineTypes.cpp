/*
 * Describes the engine's types to the ComponentRegistry, so that content files can name them and
 * set their fields. Register calls five groups in a fixed order: enums first, then rendering,
 * physics, motion and effects. Within a group, small records come before the component they belong
 * with, and Collider comes before the two shapes that build on it. The strings are the names used
 * in JSON, while the member pointers say where a value goes, so changing a string changes the
 * content format and renaming a member does not. Required, AtLeast and Between attach a rule to
 * one field at a time.
 */
#include "Data/Registry/EngineTypes.h"

#include "Data/Registry/AuthoredAnimator.h"
#include "Data/Registry/AuthoredAudioSource.h"
#include "Data/Registry/AuthoredMeshRenderer.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationArea.h"
#include "engine/navigation/NavigationObstacle.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Text3D.h"
#include "engine/spline/SplineComputer.h"
#include "engine/spline/SplineFollower.h"
#include "engine/tween/Ease.h"

namespace Tovara::Registry {

using Engine::AtLeast;
using Engine::Between;
using Engine::ComponentRegistry;
using Engine::Required;

namespace {

// Walkable areas and obstacles are authored alike.
template <class Builder>
void RegisterNavigationRect(Builder&& builder) {
    // The value type is given explicitly because these members belong to NavigationRect and not to
    // the class being registered. A pointer to a base member converts to one of the derived class,
    // but template deduction does not make that conversion by itself. The word template is needed
    // because the builder's type depends on a parameter.
    builder.template Field<glm::vec3>("center", &Engine::NavigationRect::center)
        .template Field<glm::vec3>("size", &Engine::NavigationRect::size);
}

}  // namespace

// The enums go first because later groups register fields of those types, such as the motion of an
// animator state or the kind of a particle shape. A new group has to be called from here to take
// effect.
void EngineTypes::Register(ComponentRegistry& registry) {
    RegisterEnums(registry);
    RegisterRender(registry);
    RegisterPhysics(registry);
    RegisterMotion(registry);
    RegisterEffects(registry);
}

// Pairs each enumerator with the word that stands for it in content files. An enumerator added to
// the engine has no name in JSON until it is listed here, and changing a word makes files that
// still use the old one unreadable for that field.
void EngineTypes::RegisterEnums(ComponentRegistry& registry) {
    using Engine::Ease;
    // The pairs are written out one by one, so nothing but care keeps a word and its enumerator
    // matched: a swapped pair would compile and play the wrong curve.
    registry.Enum<Ease>("Ease", {{"Linear", Ease::Linear},         {"InSine", Ease::InSine},
                                 {"OutSine", Ease::OutSine},       {"InOutSine", Ease::InOutSine},
                                 {"InQuad", Ease::InQuad},         {"OutQuad", Ease::OutQuad},
                                 {"InOutQuad", Ease::InOutQuad},   {"InCubic", Ease::InCubic},
                                 {"OutCubic", Ease::OutCubic},     {"InOutCubic", Ease::InOutCubic},
                                 {"InQuart", Ease::InQuart},       {"OutQuart", Ease::OutQuart},
                                 {"InOutQuart", Ease::InOutQuart}, {"InQuint", Ease::InQuint},
                                 {"OutQuint", Ease::OutQuint},     {"InOutQuint", Ease::InOutQuint},
                                 {"InExpo", Ease::InExpo},         {"OutExpo", Ease::OutExpo},
                                 {"InOutExpo", Ease::InOutExpo},   {"InCirc", Ease::InCirc},
                                 {"OutCirc", Ease::OutCirc},       {"InOutCirc", Ease::InOutCirc},
                                 {"InBack", Ease::InBack},         {"OutBack", Ease::OutBack},
                                 {"InOutBack", Ease::InOutBack},   {"InElastic", Ease::InElastic},
                                 {"OutElastic", Ease::OutElastic}, {"InOutElastic", Ease::InOutElastic},
                                 {"InBounce", Ease::InBounce},     {"OutBounce", Ease::OutBounce},
                                 {"InOutBounce", Ease::InOutBounce}});
    using Engine::PrimitiveKind;
    registry.Enum<PrimitiveKind>("PrimitiveKind", {{"Box", PrimitiveKind::Box},
                                                   {"RoundedBox", PrimitiveKind::RoundedBox},
                                                   {"Plane", PrimitiveKind::Plane},
                                                   {"Quad", PrimitiveKind::Quad},
                                                   {"Sphere", PrimitiveKind::Sphere},
                                                   {"Cylinder", PrimitiveKind::Cylinder},
                                                   {"Capsule", PrimitiveKind::Capsule},
                                                   {"Cone", PrimitiveKind::Cone},
                                                   {"Torus", PrimitiveKind::Torus}});
    using Engine::CameraClearFlags;
    registry.Enum<CameraClearFlags>("CameraClearFlags", {{"SolidColor", CameraClearFlags::SolidColor},
                                                         {"DepthOnly", CameraClearFlags::DepthOnly},
                                                         {"Nothing", CameraClearFlags::Nothing}});
    using Engine::TextAlignment;
    using Engine::TextVerticalAlignment;
    registry.Enum<TextAlignment>("TextAlignment", {{"Left", TextAlignment::Left},
                                                   {"Center", TextAlignment::Center},
                                                   {"Right", TextAlignment::Right}});
    registry.Enum<TextVerticalAlignment>("TextVerticalAlignment", {{"Top", TextVerticalAlignment::Top},
                                                                   {"Middle", TextVerticalAlignment::Middle},
                                                                   {"Bottom", TextVerticalAlignment::Bottom}});
    using Engine::SplineDirection;
    registry.Enum<SplineDirection>("SplineDirection", {{"Forward", SplineDirection::Forward},
                                                       {"Backward", SplineDirection::Backward}});
    using Engine::SplineWrapMode;
    registry.Enum<SplineWrapMode>("SplineWrapMode", {{"Default", SplineWrapMode::Default}, {"Loop", SplineWrapMode::Loop}});
    using Engine::MotionKind;
    // These words are what an AnimatorState's motion field takes. The state's own name is a
    // separate, free text, so several states may share one motion.
    registry.Enum<MotionKind>("MotionKind", {{"Idle", MotionKind::Idle},
                                             {"Walk", MotionKind::Walk},
                                             {"Sit", MotionKind::Sit},
                                             {"Eat", MotionKind::Eat},
                                             {"Angry", MotionKind::Angry},
                                             {"Dance", MotionKind::Dance},
                                             {"Wave", MotionKind::Wave},
                                             {"WaveBoth", MotionKind::WaveBoth},
                                             {"Cheer", MotionKind::Cheer},
                                             {"Sad", MotionKind::Sad}});
    using Engine::ParticleShapeKind;
    // Used for the kind field of the ParticleShape record that RegisterEffects sets up later.
    registry.Enum<ParticleShapeKind>("ParticleShapeKind", {{"Point", ParticleShapeKind::Point},
                                                           {"Sphere", ParticleShapeKind::Sphere},
                                                           {"Hemisphere", ParticleShapeKind::Hemisphere},
                                                           {"Cone", ParticleShapeKind::Cone},
                                                           {"Box", ParticleShapeKind::Box}});
}

void EngineTypes::RegisterRender(ComponentRegistry& registry) {
    using Engine::Material;
    // A record is a plain value and not a component on an object. The name is required because
    // materials are told apart by it, and ContentRules reports two materials that share one.
    registry.Record<Material>("Material")
        .Field("name", &Material::name, Required())
        .Field("color", &Material::color)
        .Field("mainTexture", &Material::mainTexture)
        .Field("mainTextureOffset", &Material::mainTextureOffset)
        .Field("mainTextureScale", &Material::mainTextureScale)
        .Field("emissionColor", &Material::emissionColor)
        .Field("lit", &Material::lit)
        .Field("transparent", &Material::transparent)
        .Field("doubleSided", &Material::doubleSided);
    using Engine::PrimitiveShape;
    // Only the kind has to be given. Size, radius and segments are all accepted for any kind,
    // since the rules look at one field and do not know which kinds use it. The upper limit on
    // segments bounds how finely a single shape can be divided.
    registry.Record<PrimitiveShape>("PrimitiveShape")
        .Field("kind", &PrimitiveShape::kind, Required())
        .Field("size", &PrimitiveShape::size)
        .Field("radius", &PrimitiveShape::radius, AtLeast(0))
        .Field("segments", &PrimitiveShape::segments, Between(0, 256));

    using Engine::Camera;
    // The field of view is held between 1 and 179, which leaves out 0 and 180 degrees, where a
    // perspective projection breaks down: the tangent of half the angle is 0 at the one and
    // unbounded at the other. The limits apply whether or not the camera is orthographic.
    registry.Component<Camera>("Camera")
        .Field("orthographic", &Camera::orthographic)
        .Field("fieldOfView", &Camera::fieldOfView, Between(1, 179))
        .Field("orthographicSize", &Camera::orthographicSize, AtLeast(0))
        .Field("nearClipPlane", &Camera::nearClipPlane, AtLeast(0))
        .Field("farClipPlane", &Camera::farClipPlane, AtLeast(0))
        .Field("clearColor", &Camera::clearColor)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("depth", &Camera::depth)
        .Field("cullingMask", &Camera::cullingMask);
    using Engine::Light;
    // Intensity has a floor but no ceiling, so a light may be as bright as the content asks.
    registry.Component<Light>("Light")
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity, AtLeast(0))
        .Field("shadows", &Light::shadows);
    using Engine::MeshRenderer;
    // Content says "MeshRenderer", but the type created is AuthoredMeshRenderer, whose shape and
    // material have to be given. The shadow flags are members of the engine's MeshRenderer, so
    // they need their value type spelled out, for the same reason as in RegisterNavigationRect.
    registry.Component<AuthoredMeshRenderer>("MeshRenderer")
        .Field("shape", &AuthoredMeshRenderer::shape, Required())
        .Field("material", &AuthoredMeshRenderer::material, Required())
        .Field("color", &AuthoredMeshRenderer::color)
        .Field<bool>("castShadows", &MeshRenderer::castShadows)
        .Field<bool>("receiveShadows", &MeshRenderer::receiveShadows);
    using Engine::Text3D;
    // The two alignment fields take different enums, so "Center" fits alignment, while the
    // vertical one calls its midpoint "Middle".
    registry.Component<Text3D>("Text3D")
        .Field("text", &Text3D::text)
        .Field("fontSize", &Text3D::fontSize, AtLeast(0))
        .Field("color", &Text3D::color)
        .Field("alignment", &Text3D::alignment)
        .Field("verticalAlignment", &Text3D::verticalAlignment)
        .Field("font", &Text3D::font);
}

void EngineTypes::RegisterPhysics(ComponentRegistry& registry) {
    using Engine::Collider;
    // Holds the fields that all collider shapes share. It stands ahead of BoxCollider and
    // SphereCollider because both name it as their base. Bounciness is a share between 0 and 1,
    // while friction has only a lower limit.
    registry.Component<Collider>("Collider")
        .Field("isTrigger", &Collider::isTrigger)
        .Field("friction", &Collider::friction, AtLeast(0))
        .Field("bounciness", &Collider::bounciness, Between(0, 1));
    using Engine::BoxCollider;
    // Base brings in the Collider fields, so isTrigger, friction and bounciness can be set on a
    // box without being listed again. A field added to Collider's registration reaches both shapes
    // this way.
    registry.Component<BoxCollider>("BoxCollider")
        .Base<Collider>()
        .Field("center", &BoxCollider::center)
        .Field("size", &BoxCollider::size);
    using Engine::SphereCollider;
    // Shares the Collider fields in the same way as the box and adds a radius that cannot be
    // negative.
    registry.Component<SphereCollider>("SphereCollider")
        .Base<Collider>()
        .Field("center", &SphereCollider::center)
        .Field("radius", &SphereCollider::radius, AtLeast(0));
    using Engine::Rigidbody;
    // The mass has a floor just above zero, so a mass of 0 is refused and 1 / mass can reach 10000
    // at most. Drag may be 0, which means no damping.
    registry.Component<Rigidbody>("Rigidbody")
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("mass", &Rigidbody::mass, AtLeast(0.0001))
        .Field("drag", &Rigidbody::drag, AtLeast(0))
        .Field("angularDrag", &Rigidbody::angularDrag, AtLeast(0))
        .Field("velocity", &Rigidbody::velocity)
        .Field("angularVelocity", &Rigidbody::angularVelocity);
}

void EngineTypes::RegisterMotion(ComponentRegistry& registry) {
    // The points of a path come from the level that places it.
    registry.Component<Engine::SplineComputer>("SplineComputer");
    using Engine::SplineFollower;
    // followSpeed cannot be negative, so moving backwards along a path is expressed through
    // direction and not through the sign of the speed.
    registry.Component<SplineFollower>("SplineFollower")
        .Field("spline", &SplineFollower::spline)
        .Field("followSpeed", &SplineFollower::followSpeed, AtLeast(0))
        .Field("follow", &SplineFollower::follow)
        .Field("direction", &SplineFollower::direction)
        .Field("wrapMode", &SplineFollower::wrapMode)
        .Field("applyPosition", &SplineFollower::applyPosition)
        .Field("applyRotation", &SplineFollower::applyRotation)
        .Field("retainLocalRotation", &SplineFollower::retainLocalRotation);

    using Engine::NavMeshAgent;
    // The speeds, the acceleration and the distances may be 0 but not negative. No upper limits
    // are set.
    registry.Component<NavMeshAgent>("NavMeshAgent")
        .Field("speed", &NavMeshAgent::speed, AtLeast(0))
        .Field("angularSpeed", &NavMeshAgent::angularSpeed, AtLeast(0))
        .Field("acceleration", &NavMeshAgent::acceleration, AtLeast(0))
        .Field("autoBraking", &NavMeshAgent::autoBraking)
        .Field("stoppingDistance", &NavMeshAgent::stoppingDistance, AtLeast(0))
        .Field("radius", &NavMeshAgent::radius, AtLeast(0))
        .Field("avoidOthers", &NavMeshAgent::avoidOthers)
        .Field("updateRotation", &NavMeshAgent::updateRotation);
    // The builder returned by Component is a temporary, which the helper can take because its
    // parameter is a forwarding reference. Both rectangles go through the one helper, so they keep
    // the same fields and JSON names.
    RegisterNavigationRect(registry.Component<Engine::NavigationArea>("NavigationArea"));
    RegisterNavigationRect(registry.Component<Engine::NavigationObstacle>("NavigationObstacle"));

    using State = AuthoredAnimator::State;
    // A state must say what it is called and which motion it plays; next and the rest may be left
    // out. ContentRules looks customer states up by this name, so renaming a state in a look's
    // template can break that look.
    registry.Record<State>("AnimatorState")
        .Field("name", &State::name, Required())
        .Field("motion", &State::motion, Required())
        .Field("loop", &State::loop)
        .Field("speed", &State::speed, AtLeast(0))
        .Field("next", &State::next);
    using Trigger = AuthoredAnimator::Trigger;
    // Both fields are required, as a trigger without a target state would have nothing to switch
    // to.
    registry.Record<Trigger>("AnimatorTrigger")
        .Field("name", &Trigger::name, Required())
        .Field("state", &Trigger::state, Required());
    using Engine::Animator;
    // "Animator" in content creates an AuthoredAnimator, which is the type ContentRules searches
    // templates for. The last three fields belong to the engine's Animator, hence the explicit
    // float. This speed and the one in AnimatorState are separate fields with the same JSON name.
    registry.Component<AuthoredAnimator>("Animator")
        .Field("states", &AuthoredAnimator::states, Required())
        .Field("triggers", &AuthoredAnimator::triggers)
        .Field("defaultState", &AuthoredAnimator::defaultState)
        .Field<float>("crossFadeDuration", &Animator::crossFadeDuration, AtLeast(0))
        .Field<float>("speed", &Animator::speed, AtLeast(0))
        .Field<float>("motionScale", &Animator::motionScale, AtLeast(0));
}

void EngineTypes::RegisterEffects(ComponentRegistry& registry) {
    using Engine::FloatRange;
    // Registered ahead of ParticleSystem, together with the burst and shape records, so that the
    // small value types are known before the component that is built from such parts.
    registry.Record<FloatRange>("FloatRange").Field("min", &FloatRange::min).Field("max", &FloatRange::max);
    using Engine::ParticleBurst;
    // At least one cycle is needed, since a burst with none would not fire. The count may be 0, as
    // may the interval between cycles.
    registry.Record<ParticleBurst>("ParticleBurst")
        .Field("time", &ParticleBurst::time, AtLeast(0))
        .Field("count", &ParticleBurst::count, AtLeast(0))
        .Field("cycles", &ParticleBurst::cycles, AtLeast(1))
        .Field("interval", &ParticleBurst::interval, AtLeast(0));
    using Engine::ParticleShape;
    // The kind is optional here, unlike in PrimitiveShape. The angle stays between 0 and 90
    // degrees, so a cone can open from a straight line up to a flat disc but cannot fold back.
    registry.Record<ParticleShape>("ParticleShape")
        .Field("kind", &ParticleShape::kind)
        .Field("radius", &ParticleShape::radius, AtLeast(0))
        .Field("angle", &ParticleShape::angle, Between(0, 90))
        .Field("boxSize", &ParticleShape::boxSize)
        .Field("fromShell", &ParticleShape::fromShell);
    using Engine::ParticleSystem;
    // The duration must be above zero, so that a looping system has a cycle of some length to
    // repeat. maxParticles has a ceiling as well as a floor, which keeps a mistyped number from
    // asking for an unbounded amount of particles: 1000000 is refused. alphaAtDeath is a share
    // from 0 to 1, while sizeAtDeath may go above 1, so particles can grow as they age.
    registry.Component<ParticleSystem>("ParticleSystem")
        .Field("duration", &ParticleSystem::duration, AtLeast(0.001))
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startRotation", &ParticleSystem::startRotation)
        .Field("angularVelocity", &ParticleSystem::angularVelocity)
        .Field("startColorMin", &ParticleSystem::startColorMin)
        .Field("startColorMax", &ParticleSystem::startColorMax)
        .Field("startColorChoices", &ParticleSystem::startColorChoices)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("maxParticles", &ParticleSystem::maxParticles, Between(1, 100000))
        .Field("useUnscaledTime", &ParticleSystem::useUnscaledTime)
        .Field("rateOverTime", &ParticleSystem::rateOverTime, AtLeast(0))
        .Field("bursts", &ParticleSystem::bursts)
        .Field("shape", &ParticleSystem::shape)
        .Field("sizeAtDeath", &ParticleSystem::sizeAtDeath, AtLeast(0))
        .Field("alphaAtDeath", &ParticleSystem::alphaAtDeath, Between(0, 1))
        .Field("useAutoRandomSeed", &ParticleSystem::useAutoRandomSeed)
        .Field("randomSeed", &ParticleSystem::randomSeed);

    // The JSON names differ from the members: "clip" fills clipName and "volume" fills
    // authoredVolume. The clip is held as a name, and no rule here tests whether it exists;
    // ContentRules compares it with the platform's clips once everything has loaded. playOnAwake
    // is a member of the engine's AudioSource, so its type is given explicitly.
    registry.Component<AuthoredAudioSource>("AudioSource")
        .Field("clip", &AuthoredAudioSource::clipName)
        .Field("volume", &AuthoredAudioSource::authoredVolume, Between(0, 1))
        .Field("pitch", &AuthoredAudioSource::authoredPitch, AtLeast(0))
        .Field("loop", &AuthoredAudioSource::authoredLoop)
        .Field("mute", &AuthoredAudioSource::authoredMute)
        .Field<bool>("playOnAwake", &Engine::AudioSource::playOnAwake);
}

}  // namespace Tovara::Registry
