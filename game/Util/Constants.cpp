/*
 * Defines the customer animation strings that the header only declares. As std::string objects
 * they are built during static initialisation, so a static initialiser in another source file must
 * not read them.
 */
#include "Util/Constants.h"

namespace Tovara::Constants {

using C = AnimationKeys::Customer;
const std::string C::StandingIdle = "Standing Idle";
const std::string C::Waving = "Waving";
const std::string C::Waving2 = "Waving2";
const std::string C::Excited = "Excited";
const std::string C::Angry = "Angry";
const std::string C::SadIdle = "Sad Idle";
// Differs from SadIdle by the missing space, so the two keys are not interchangeable.
const std::string C::SadIdleTrigger = "SadIdle";
const std::string C::WalkTrigger = "Walk";
const std::string C::HipHopDancing = "Hip Hop Dancing";
const std::string C::waitingmeal01 = "waitingmeal01";
const std::string C::waitingmeal03 = "waitingmeal03";
const std::string C::waitingmeal02 = "waitingmeal02";
const std::string C::Order = "Order";
const std::string C::Sitting = "Sitting";
const std::string C::Walking = "Walking";
const std::string C::Angry01 = "Angry01";
const std::string C::Happy01 = "Happy01";
const std::string C::Happy02 = " Happy02";
const std::string C::DrunkRunForward = "Drunk Run Forward";
// Same text as the Eat key below.
const std::string C::EatTrigger = "Eat";
const std::string C::Eat = "Eat";

}  // namespace Tovara::Constants
