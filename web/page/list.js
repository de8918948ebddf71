// The list of exercises, built while the page is read, before the parts
// below it show: built later, it would push them down under the reader's eyes.
"use strict";
{
  const list = document.getElementById("exercises");
  for (const exercise of EXERCISES) {
    const button = document.createElement("button");
    button.type = "button";
    button.dataset.exercise = exercise.name;
    button.innerHTML = "<strong></strong><span></span>";
    button.querySelector("strong").textContent = exercise.name;
    button.querySelector("span").textContent = exercise.description;
    const item = document.createElement("li");
    item.append(button);
    list.append(item);
  }
}
