// Entity types and base types. A type names a C++ class that gives its
// behaviour; several types may share one class (the three balls do), which
// is what lets an entity change its type in place. A rule of a base type
// applies to every type derived from it, and queries by a type include the
// types derived from it.
#pragma once

#include <bitset>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace eng {

class Entity;
class World;

inline constexpr size_t kMaxTypes = 512;

struct CollisionRule {
  std::string other_name;
  const struct TypeInfo* other = nullptr;  // resolved by finalize()
  std::function<void(World&, Entity& self, Entity& other)> handler;
};

struct TypeInfo {
  int id = 0;
  std::string name;
  const TypeInfo* parent = nullptr;
  std::function<std::unique_ptr<Entity>()> make;  // null for a pure base type
  std::type_index cls = typeid(void);
  std::bitset<kMaxTypes> ancestors;  // this type and every base above it
  std::vector<int> descendants;      // this type and every type below it
  std::vector<CollisionRule> own_rules;
  std::vector<const CollisionRule*> rules;  // own and inherited, by finalize()

  bool is_a(const TypeInfo& t) const { return ancestors.test(static_cast<size_t>(t.id)); }
};

class TypeRegistry {
 public:
  TypeRegistry() = default;
  TypeRegistry(const TypeRegistry&) = delete;
  TypeRegistry& operator=(const TypeRegistry&) = delete;

  // A type with behaviour class T (T = Entity for types without behaviour),
  // derived from `parent` (empty for none; the parent must exist already).
  template <class T>
  TypeInfo& add(std::string name,  // NOLINT(performance-unnecessary-value-param): moved
                std::string_view parent = {}) {
    return add_type(std::move(name), parent, [] { return std::make_unique<T>(); }, typeid(T));
  }
  // A base type that is never created itself.
  TypeInfo& add_base(std::string name, std::string_view parent = {}) {
    return add_type(std::move(name), parent, nullptr, typeid(void));
  }

  // Declares that entities of `self` react when they touch entities of
  // `other` (both may be base types). `self` must be added already; `other`
  // may be added later, but by finalize(), which stops the game with the
  // name of an `other` never added.
  template <class T>
  void collide(std::string_view self,
               std::string other,  // NOLINT(performance-unnecessary-value-param): moved
               void (T::*fn)(World&, Entity&)) {
    add_rule(self, std::move(other), [fn](World& w, Entity& a, Entity& b) {
      (static_cast<T&>(a).*fn)(w, b);
    });
  }

  const TypeInfo* find(std::string_view name) const;
  // Stops the game with the name when no type has it (a misspelt name).
  const TypeInfo& get(std::string_view name) const;
  const TypeInfo& at(int id) const { return *types_[static_cast<size_t>(id)]; }
  size_t size() const { return types_.size(); }

  // Resolves collision rules and ancestry; call once after every add.
  void finalize();
  bool finalized() const { return finalized_; }

 private:
  TypeInfo& add_type(std::string name, std::string_view parent,
                     std::function<std::unique_ptr<Entity>()> make, std::type_index cls);
  void add_rule(std::string_view self, std::string other,
                std::function<void(World&, Entity&, Entity&)> fn);

  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::vector<std::unique_ptr<TypeInfo>> types_;
  std::unordered_map<std::string, TypeInfo*, Hash, std::equal_to<>> by_name_;
  bool finalized_ = false;
};

}  // namespace eng
